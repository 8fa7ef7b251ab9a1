# docs/database-objects.md must list what the suite's statements use. The check runs after every
# other test and is skipped unless the suite traces into EYECENTER_TRACE_FOLDER, as
# scripts/test.sh has it do.
function(eyecenter_tests_under dir out)
    get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        eyecenter_tests_under(${subdirectory} more)
        list(APPEND tests ${more})
    endforeach()
    set(${out} ${tests} PARENT_SCOPE)
endfunction()

eyecenter_tests_under(${PROJECT_SOURCE_DIR} eyecenter_all_tests)
add_test(NAME database_objects_current
    COMMAND sh -c [=[test -n "${EYECENTER_TRACE_FOLDER:-}" || exit 77; exec "$0" --schema hospitaldb/schema --procedures hospitaldb/procedures --ignore-procedures tests/support/procedures --check docs/database-objects.md "$EYECENTER_TRACE_FOLDER"]=]
            $<TARGET_FILE:eyecenter-objects>
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(database_objects_current PROPERTIES
    DEPENDS "${eyecenter_all_tests}" SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
