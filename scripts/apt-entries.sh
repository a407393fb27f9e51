# Sourced by the scripts that add apt entries: derive_entries TYPE SUITE OWN_LIST prints the deb
# entries of the machine's apt sources, one-line and deb822 alike, as deb822 stanzas of type
# TYPE with the same addresses, components and keys, so that no address is ever written into
# the project. SUITE empty: each entry's own suites. SUITE given (bookworm-backports, say): only
# the entries that carry the release's own suite (VERSION_CODENAME of /etc/os-release), with
# SUITE in its place. OWN_LIST: the file the caller writes, left out of the reading.
derive_entries() {
    local type=$1 suite=$2 own=$3 file codename=""
    [[ -z $suite ]] || codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file && $file != "$own" ]] || continue
        # deb [options] URI SUITE [COMPONENT...]
        awk -v type="$type" -v suite="$suite" -v codename="$codename" '
            $1 != "deb" { next }
            {
                i = 2; signed = ""; trusted = ""
                if ($2 ~ /^\[/) {
                    options = ""
                    for (; i <= NF; i++) {
                        options = options " " $i
                        if ($i ~ /\]$/) { i++; break }
                    }
                    gsub(/[\[\]]/, "", options)
                    n = split(options, option, " ")
                    for (k = 1; k <= n; k++) {
                        if (option[k] ~ /^signed-by=/) signed = substr(option[k], 11)
                        if (option[k] == "trusted=yes") trusted = "yes"
                    }
                }
                entry_suite = $(i + 1)
                if (suite != "") {
                    if (entry_suite != codename) next
                    entry_suite = suite
                }
                print "Types: " type
                print "URIs: " $i
                print "Suites: " entry_suite
                components = ""
                for (k = i + 2; k <= NF && $k !~ /^#/; k++) components = components " " $k
                if (components != "") print "Components:" components
                if (signed != "") print "Signed-By: " signed
                if (trusted != "") print "Trusted: " trusted
                print ""
            }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file && $file != "$own" ]] || continue
        # Stanzas are separated by blank lines; a line that starts with a blank continues the
        # field before it (a key written into Signed-By, for one). Comments are dropped.
        awk -v type="$type" -v suite="$suite" -v codename="$codename" '
            function flush() {
                if (stanza != "" && types ~ /(^| )deb( |$)/ && enabled != "no" && !other)
                    printf "Types: %s\n%s\n", type, stanza
                stanza = ""; types = ""; enabled = ""; skip = 0; other = 0
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { if (!skip) stanza = stanza $0 "\n"; next }
            {
                field = tolower($1)
                skip = (field == "types:" || field == "architectures:")
                if (field == "types:") { types = $0; sub(/^[^:]*:[ \t]*/, "", types) }
                if (field == "enabled:") { enabled = tolower($2) }
                if (field == "suites:" && suite != "") {
                    other = 1
                    for (k = 2; k <= NF; k++) if ($k == codename) other = 0
                    $0 = "Suites: " suite
                }
                if (!skip) stanza = stanza $0 "\n"
            }
            END { flush() }' "$file"
    done
}
