#pragma once
// A doubly linked list whose members keep their own node, so removal needs
// no search. A removed node keeps its `next`, so a walk standing on it goes
// on to its former successor.

#include <memory>

namespace Vantor {

template <class T>
class LinkNode {
public:
    std::weak_ptr<LinkNode> prev;
    std::shared_ptr<LinkNode> next;
    std::shared_ptr<T> val;
};

template <class T>
class LinkContainer {
public:
    virtual ~LinkContainer() {
        // Members keep their node and nodes their member: break both links
        // here, iteratively, so a dropped chain frees everything.
        auto node = std::move(head);
        tail.reset();
        while (node) {
            node->val.reset();
            node = std::move(node->next);
        }
    }

    void Add(const std::shared_ptr<T>& obj) {
        auto node = std::make_shared<LinkNode<T>>();
        node->val = obj;
        SetInnerLinkNode(*obj, node);
        if (!tail) {
            head = tail = node;
        } else {
            node->prev = tail;
            tail->next = node;
            tail = node;
        }
    }

    void Remove(T& obj) {
        std::shared_ptr<LinkNode<T>> node = GetInnerLinkNode(obj);
        if (!node) return;
        std::shared_ptr<LinkNode<T>> prev = node->prev.lock();
        if (node == head && node == tail) {
            head.reset();
            tail.reset();
        } else if (node == head) {
            head = node->next;
            if (head) head->prev.reset();
        } else if (node == tail) {
            tail = prev;
            if (tail) tail->next.reset();
        } else if (prev) {
            prev->next = node->next;
            if (node->next) node->next->prev = prev;
        }
        node->prev.reset();
        node->val.reset();  // the member's node is cleared by the caller
    }

    // Calls f(T&) on each member from head to tail; `next` is read only
    // when advancing, after the call.
    template <class F>
    void ForEach(F&& f) {
        std::shared_ptr<LinkNode<T>> node = head;
        while (node) {
            if (std::shared_ptr<T> val = node->val) f(*val);
            node = node->next;
        }
    }

    bool Empty() const { return !head; }

protected:
    virtual void SetInnerLinkNode(T& obj, std::shared_ptr<LinkNode<T>> node) = 0;
    virtual std::shared_ptr<LinkNode<T>> GetInnerLinkNode(const T& obj) const = 0;

    std::shared_ptr<LinkNode<T>> head;
    std::shared_ptr<LinkNode<T>> tail;
};

}  // namespace Vantor
