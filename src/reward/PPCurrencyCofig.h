#pragma once
// The currency names: the key of every balance, item list and reward event.
struct PPCurrencyCofig {
    static constexpr const char* coin = "PayPal";
    static constexpr const char* diamond = "diamond";
    static constexpr const char* amazon = "Amazon";
    static constexpr const char* iPhone12 = "iPhone12";
};
