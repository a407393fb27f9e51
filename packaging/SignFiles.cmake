# dbs_sign_files(FILE... [MSI]): Authenticode signatures with osslsigncode, with the certificate,
# key and time-stamp address of the environment, never of the repository:
#   DBS_SIGN_CERT           the certificate chain (PEM or DER), the signer's first
#   DBS_SIGN_KEY            its private key (PEM or DER, without a password)
#   DBS_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server (optional): keeps the signature valid
#                           after the certificate expires
# Without DBS_SIGN_CERT and DBS_SIGN_KEY it signs nothing. MSI: the files are MSI packages,
# whose signature then also covers their summary information (-add-msi-dse).
# A signature goes on last: stripping a program or changing its file afterwards breaks it.
function(dbs_sign_files)
    set(files ${ARGN})
    set(msi_options)
    # No IN_LIST: cpack runs this without the policies of a project.
    list(FIND files MSI msi_at)
    if(msi_at GREATER -1)
        list(REMOVE_ITEM files MSI)
        set(msi_options -add-msi-dse)
    endif()
    if(NOT DEFINED ENV{DBS_SIGN_CERT} OR NOT DEFINED ENV{DBS_SIGN_KEY}
            OR "$ENV{DBS_SIGN_CERT}" STREQUAL "" OR "$ENV{DBS_SIGN_KEY}" STREQUAL "")
        return()
    endif()
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    set(timestamp)
    if(NOT "$ENV{DBS_SIGN_TIMESTAMP_URL}" STREQUAL "")
        set(timestamp -ts $ENV{DBS_SIGN_TIMESTAMP_URL})
    endif()
    foreach(file ${files})
        execute_process(COMMAND ${OSSLSIGNCODE} sign -certs $ENV{DBS_SIGN_CERT}
                -key $ENV{DBS_SIGN_KEY} -h sha256 -n "Nastavení databáze" ${timestamp}
                ${msi_options} -in ${file} -out ${file}.signed
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${file}.signed ${file})
        message(STATUS "Signed ${file}")
    endforeach()
endfunction()
