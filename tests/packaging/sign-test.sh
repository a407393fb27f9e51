#!/bin/bash
# Authenticode signatures as the build makes them (packaging/SignFiles.cmake) and as an
# administrator checks them with `osslsigncode verify`: a test CA made here, a time-stamp server
# on 127.0.0.1 started here, the MSI and the ZIP built with the certificate in the environment,
# then a table of cases. Nothing of it stays: the keys live in the work folder.
#   sign-test.sh BUILD_DIR WORK BUILD_COMMAND...
# BUILD_COMMAND: the cmake command of the build that makes the MSI. The environment names the
# unsigned package (DBS_MSI), its version and programs (see msi-test.sh).
set -euo pipefail
build=$1 work=$2
shift 2
build_command=("$@")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/suite-folder.sh"
read -ra programs <<<"$DBS_MSI_PROGRAMS"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# ca NAME: a self-signed CA.
ca() {
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.crt" -days 30 \
        -subj "/CN=dbsettings test $1" -addext basicConstraints=critical,CA:TRUE \
        -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}
# certificate NAME DAYS USAGE: a certificate of the CA "root" for that extended key usage, and
# NAME.chain, the certificate followed by the CA's.
certificate() {
    openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" \
        -subj "/CN=dbsettings test $1" 2>/dev/null
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
        "extendedKeyUsage=critical,$3" >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA root.crt -CAkey root.key -CAcreateserial -days "$2" \
        -extfile "$1.ext" -out "$1.crt" 2>/dev/null
    cat "$1.crt" root.crt >"$1.chain"
}
ca root
ca other
certificate signer 30 codeSigning
# Valid for one day: verified 10 days on, it has expired.
certificate short 1 codeSigning
certificate tsa 30 timeStamping
cat >tsa.cnf <<EOT
[tsa]
default_tsa = tsa_config
[tsa_config]
serial = $work/tsa.serial
signer_cert = $work/tsa.crt
certs = $work/root.crt
signer_key = $work/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
EOT
echo 01 >tsa.serial

coproc server { exec python3 "$here/timestamp-server.py" "$work/tsa.cnf"; }
trap 'kill "$server_PID" 2>/dev/null || true' EXIT
read -r port <&"${server[0]}"
timestamp=http://127.0.0.1:$port

# signed_build NAME CHAIN KEY [TIMESTAMP]: the MSI (NAME.msi) built with that certificate in the
# environment, its programs in NAME/.
signed_build() {
    DBS_SIGN_CERT=$2 DBS_SIGN_KEY=$3 DBS_SIGN_TIMESTAMP_URL=${4:-} "${build_command[@]}" \
        -DOUTPUT="$work/$1.msi" -DVERSION="$DBS_MSI_VERSION" -P "$DBS_BUILD_MSI" >/dev/null
    msiextract -C "$1" "$1.msi" >/dev/null
}
signed_build signed signer.chain signer.key "$timestamp"
signed_build expired-stamped short.chain short.key "$timestamp"
signed_build expired short.chain short.key
# The ZIP, built by cpack with the certificate in the environment.
DBS_SIGN_CERT=signer.chain DBS_SIGN_KEY=signer.key DBS_SIGN_TIMESTAMP_URL=$timestamp \
    cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/zip" >zip.log ||
    { cat zip.log; exit 1; }
mkdir zipped
unzip -q zip/*.zip -d zipped
# One byte changed in the middle of a signed program.
program=$(find signed -name dbsettings-cli.exe)
cp "$program" changed.exe
size=$(stat -c %s changed.exe)
printf '\xff' | dd of=changed.exe bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "$program" changed.exe && printf '\x00' |
    dd of=changed.exe bs=1 seek=$((size / 2)) conv=notrunc status=none

later=$(($(date +%s) + 10 * 86400))
# Case | file | verify options | expected: ok, or fail and a text of the output.
while IFS='|' read -r name file options expected; do
    [[ -n $name ]] || continue
    read -ra options <<<"$options"
    code=0
    output=$(osslsigncode verify "${options[@]}" -in "$file" 2>&1) || code=$?
    echo "== $name: exit $code"
    grep -E 'Subject:|Timestamp time|verification: |MISMATCH|no signature|No signature|Error:' \
        <<<"$output" | sort -u || true
    case $expected in
    ok) ((code == 0)) || fail "$name: verify failed:"$'\n'"$output" ;;
    fail*)
        ((code != 0)) || fail "$name: verify passed"
        [[ $output == *"${expected#fail }"* ]] || fail "$name: no \"${expected#fail }\" in:"$'\n'"$output"
        ;;
    esac
done <<EOT
signed and trusted: MSI|signed.msi|-CAfile root.crt -TSA-CAfile root.crt|ok
$(for p in "${programs[@]}"; do
    echo "signed and trusted: $p in the MSI|$(find signed -name "$p")|-CAfile root.crt -TSA-CAfile root.crt|ok"
    echo "signed and trusted: $p in the ZIP|zipped/$p|-CAfile root.crt -TSA-CAfile root.crt|ok"
done)
untrusted root: MSI|signed.msi|-CAfile other.crt -TSA-CAfile other.crt|fail Certificate not found in local repository
untrusted root: program|$program|-CAfile other.crt -TSA-CAfile other.crt|fail Certificate not found in local repository
one byte changed: program|changed.exe|-CAfile root.crt -TSA-CAfile root.crt|fail MISMATCH
unsigned: MSI|$DBS_MSI|-CAfile root.crt|fail MSI file has no signature
unsigned: program|$build/bin/dbsettings-cli.exe|-CAfile root.crt|fail No signature found
expired, time-stamped: MSI|expired-stamped.msi|-CAfile root.crt -TSA-CAfile root.crt -time $later|ok
expired, time-stamped: program|$(find expired-stamped -name dbsettings-cli.exe)|-CAfile root.crt -TSA-CAfile root.crt -time $later|ok
expired, no time stamp: MSI|expired.msi|-CAfile root.crt -time $later|fail certificate has expired
expired, no time stamp: program|$(find expired -name dbsettings-cli.exe)|-CAfile root.crt -time $later|fail certificate has expired
EOT
cd /
finish "$work"
