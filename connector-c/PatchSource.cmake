# cmake -P PatchSource.cmake SOURCE_DIR: mends the copy of Connector/C's source that the build
# works on.
#
# mysql_load_plugin's definition carries STDCALL, its declaration in mysql.h does not. On 64-bit
# Windows STDCALL means nothing; for 32-bit Windows GCC refuses the conflicting types. The
# function takes a variable argument list, which only the caller can clear from the stack, so
# it is a plain C function either way: the word goes.
set(source ${CMAKE_ARGV3})
set(file ${source}/libmariadb/ma_client_plugin.c.in)
file(READ ${file} text)
set(before "struct st_mysql_client_plugin * STDCALL\nmysql_load_plugin(MYSQL *mysql,")
set(after "struct st_mysql_client_plugin *\nmysql_load_plugin(MYSQL *mysql,")
string(FIND "${text}" "${before}" at)
if(at EQUAL -1)
    string(FIND "${text}" "${after}" mended)
    if(mended EQUAL -1)
        message(FATAL_ERROR "${file}: mysql_load_plugin's definition is not as expected")
    endif()
    return()
endif()
string(REPLACE "${before}" "${after}" text "${text}")
file(WRITE ${file} "${text}")
