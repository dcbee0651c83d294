# Helper programs that tests start as child processes.
add_executable(store_writer "${CMAKE_SOURCE_DIR}/tests/helpers/store_writer_main.cpp")
target_link_libraries(store_writer PRIVATE engine_store)
target_compile_options(store_writer PRIVATE ${BRIGADE_WARNINGS})
add_dependencies(brigade_tests store_writer)
