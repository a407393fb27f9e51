# Builds the MSI of dbsettings from dbsettings.wxs with wixl and msibuild (msitools):
#   cmake -DOUTPUT=dbsettings.msi -DVERSION=0.1.0 -DCLI_EXE=dbsettings-cli.exe
#         [-DWINDOW_EXE=dbsettings.exe] [-DGUIDE=dbsettings-navod.html]
#         [-DSTRIP=x86_64-w64-mingw32-strip] [-DARCH=x86]
#         [-DFILE_VERSION=0.1.0.0] [-DURL_INFO_ABOUT=https://...] [-DHELP_LINK=https://...]
#         -P BuildMsi.cmake
# The programs and the package are signed where the environment gives a certificate
# (SignFiles.cmake: DBS_SIGN_CERT, DBS_SIGN_KEY, DBS_SIGN_TIMESTAMP_URL).
# FILE_VERSION: the version resource's file version of the programs, for the File table (wixl
# leaves its Version column empty, and Windows Installer then treats the programs as unversioned
# files). URL_INFO_ABOUT, HELP_LINK: the links of the entry in "Programs and Features"
# (ARPURLINFOABOUT, ARPHELPLINK); empty or not given, the package has no such property, as an
# empty property value is not allowed.
# STRIP: the strip program that takes the debugging information out of the packaged programs.
# ARCH: x64 (the default) for 64-bit programs, x86 for 32-bit ones; an x86 package installs
# on 64-bit Windows as well, into "Program Files (x86)" and the registry's 32-bit view.
# wixl writes its tables in code page 0, in which it cannot hold Czech letters such as "ř" (it
# crashes on them), and takes no such letters in a define; so the texts of the tables go in as
# placeholders, and once the database has code page 1250 msibuild puts the Czech texts in their
# place. The summary information (dbsettings.wxs, Package) holds its Czech texts itself.
cmake_minimum_required(VERSION 3.25)
foreach(required OUTPUT VERSION CLI_EXE)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "BuildMsi.cmake: ${required} is missing")
    endif()
endforeach()
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)

# Every version of the package has this upgrade code, so that a newer one replaces an older one.
set(upgrade_code 5130B53C-EEE8-4849-8C7C-A4B1369ABC0F)
set(manufacturer "Autoři programu dbsettings")
# Texts of the tables: name, text, name, text, ...
set(table_texts
    ProductName "Nastavení databáze"
    Manufacturer ${manufacturer}
    NewerInstalled "Již je nainstalována novější verze programu [ProductName]. Instalace skončila."
    OlderWindows "Program [ProductName] vyžaduje Windows 7 nebo novější. Instalace skončila.")

# wixl finds a file by a path relative to its working folder only: the programs are staged there.
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
set(work ${OUTPUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${CLI_EXE} DESTINATION ${work})
# The program's icon, that of the entry in "Programs and Features" (ARPPRODUCTICON).
file(COPY ${CMAKE_CURRENT_LIST_DIR}/../ui/win32/dbsettings.ico DESTINATION ${work})
get_filename_component(cli_name ${CLI_EXE} NAME)
if(NOT ARCH)
    set(ARCH x64)
endif()
# Windows Installer wants a component of 32 bits and one of 64 bits to have GUIDs of their own.
if(ARCH STREQUAL x64)
    set(defines -D ProgramFiles=ProgramFiles64Folder -D Win64=yes
        -D CliGuid=5E55AD38-C64F-412B-9063-AF7FFF88A7F5
        -D WindowGuid=C9C448BE-6060-4DF8-9A77-02B1F61D4A39
        -D FolderGuid=AAF119E1-F131-494E-9819-A930BCAFAC46
        -D GuideGuid=3C7E2B91-8D4A-4F6E-A215-9B0C6D8E1F37)
    set(platform x64)
elseif(ARCH STREQUAL x86)
    set(defines -D ProgramFiles=ProgramFilesFolder -D Win64=no
        -D CliGuid=0B1F6C2A-7D54-4E0B-9A3E-5C8D2F41B7E6
        -D WindowGuid=6E2D9A47-1C3B-4F85-8B60-D4A7E2C9F013
        -D FolderGuid=A94C3E18-5B7F-4D26-9E01-3F8B6D2C7A45
        -D GuideGuid=D1A84F2C-6B3E-4C97-8E50-7F2A9C4B6E18)
    set(platform Intel)
else()
    message(FATAL_ERROR "BuildMsi.cmake: ARCH is x64 or x86, not ${ARCH}")
endif()
list(APPEND defines -D Version=${VERSION} -D UpgradeCode=${upgrade_code} -D CliExe=${cli_name})
if(WINDOW_EXE)
    file(COPY ${WINDOW_EXE} DESTINATION ${work})
    get_filename_component(window_name ${WINDOW_EXE} NAME)
    list(APPEND defines -D WindowExe=${window_name})
endif()
# The administrators' guide beside the programs, with its link in the Start menu.
if(GUIDE)
    file(COPY ${GUIDE} DESTINATION ${work})
    get_filename_component(guide_name ${GUIDE} NAME)
    list(APPEND defines -D GuideHtml=${guide_name})
endif()
if(STRIP)
    execute_process(COMMAND ${STRIP} ${cli_name} ${window_name} WORKING_DIRECTORY ${work}
        COMMAND_ERROR_IS_FATAL ANY)
endif()
# Stripped first, then signed (where the environment gives a certificate), then packed.
include(${CMAKE_CURRENT_LIST_DIR}/SignFiles.cmake)
set(programs ${work}/${cli_name})
if(WINDOW_EXE)
    list(APPEND programs ${work}/${window_name})
endif()
dbs_sign_files(${programs})
set(updates)
list(LENGTH table_texts count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR t "${i} + 1")
    list(GET table_texts ${i} name)
    list(GET table_texts ${t} text)
    list(APPEND defines -D "${name}=@${name}@")
    # Each placeholder is replaced wherever wixl put it.
    foreach(place "Property;Value" "Feature;Title" "LaunchCondition;Description")
        list(GET place 0 table)
        list(GET place 1 column)
        list(APPEND updates -q
            "UPDATE `${table}` SET `${column}` = '${text}' WHERE `${column}` = '@${name}@'")
    endforeach()
endforeach()

get_filename_component(wxs ${CMAKE_CURRENT_LIST_DIR}/dbsettings.wxs ABSOLUTE)
file(REMOVE ${OUTPUT})
set(partial ${work}/dbsettings.msi)
file(WRITE ${work}/_ForceCodepage.idt "\n\n1250\t_ForceCodepage\n")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
run(${WIXL} -a ${ARCH} ${defines} -o ${partial} ${wxs})
run(${MSIBUILD} ${partial} -i _ForceCodepage.idt)
# wixl leaves out IncludeMaximum: a package of the same version replaces the installed one as
# well (a rebuild). INSTALLDIR reaches the installation from the command line also where the
# installation runs elevated.
list(APPEND updates
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'OLDER_VERSION_FOUND'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, \
`ActionProperty`) VALUES ('{${upgrade_code}}', '0.0.0', '${VERSION}', 768, 'OLDER_VERSION_FOUND')")
if(FILE_VERSION)
    # The languages of the version resource's blocks: Czech and English.
    list(APPEND updates -q "UPDATE `File` SET `Version` = '${FILE_VERSION}', `Language` = '1029,1033' \
WHERE `File` <> 'GuideHtml'")
endif()
foreach(link ARPURLINFOABOUT=URL_INFO_ABOUT ARPHELPLINK=HELP_LINK)
    string(REPLACE "=" ";" link ${link})
    list(GET link 0 property)
    list(GET link 1 setting)
    if(${setting})
        list(APPEND updates -q
            "INSERT INTO `Property` (`Property`, `Value`) VALUES ('${property}', '${${setting}}')")
    endif()
endforeach()
if(GUIDE)
    list(APPEND updates -q "UPDATE `Shortcut` SET `Name` = 'NAVOD|Návod pro správce (Nastavení \
databáze)', `Target` = '[#GuideHtml]' WHERE `Shortcut` = 'GuideShortcut'")
endif()
run(${MSIBUILD} ${partial} ${updates})
set(secure "OLDER_VERSION_FOUND;NEWER_VERSION_FOUND;INSTALLDIR")
execute_process(COMMAND ${MSIBUILD} ${partial} -q
    "UPDATE `Property` SET `Value` = '${secure}' WHERE `Property` = 'SecureCustomProperties'"
    COMMAND_ERROR_IS_FATAL ANY)
# The author is the manufacturer and the template names the package's platform and language
# (wixl writes 1033); the subject and the revision stay as wixl wrote them.
execute_process(COMMAND ${MSIINFO} suminfo ${partial} OUTPUT_VARIABLE summary
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "Subject: ([^\n]*)" subject "${summary}")
set(subject "${CMAKE_MATCH_1}")
string(REGEX MATCH "Revision number \\(UUID\\): ({[0-9A-Fa-f-]+})" revision "${summary}")
execute_process(COMMAND ${MSIBUILD} ${partial} -s ${subject} ${manufacturer} "${platform};1029"
    ${CMAKE_MATCH_1} COMMAND_ERROR_IS_FATAL ANY)
dbs_sign_files(${partial} MSI)
file(RENAME ${partial} ${OUTPUT})
file(REMOVE_RECURSE ${work})
