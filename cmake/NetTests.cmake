# The HTTP tests run against a real cpp-httplib server on loopback.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
foreach(net_test_target engine_tests config_tests kits_tests reward_tests)
  if(TARGET ${net_test_target})
    target_link_libraries(${net_test_target} PRIVATE PkgConfig::CPP_HTTPLIB)
  endif()
endforeach()
