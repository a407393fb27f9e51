#!/bin/bash
# The Ansible module dbsettings (ansible/library) run by ansible-playbook on this machine
# (-i localhost, -c local) over several program folders: the first run changes them, the
# second reports no change and writes nothing, check mode writes nothing and shows the keys,
# and keys that a folder does not take fail with dbsettings-cli's message. The password never
# shows in the output.
#   ansible.sh DBSETTINGS-CLI WORK-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=$1 work=$2
rm -rf "$work"
mkdir -p "$work"/{single,shared,sizes}
# Windows-1250: "Jméno počítače v hlavičce".
printf '[Ini]\r\nBin=0\r\n' >"$work/single/dbsettings.ini"
printf '[Ini]\r\nJm\xe9no po\xe8\xedta\xe8e v hlavi\xe8ce=1\r\n' >"$work/shared/dbsettings.ini"
printf '[Ini]\r\nBin=1\r\n' >"$work/sizes/dbsettings.ini"
secret='tajné heslo 7'

export ANSIBLE_LIBRARY=$here/../../ansible/library ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0
export ANSIBLE_LOCAL_TEMP=$work/.ansible-local ANSIBLE_REMOTE_TEMP=$work/.ansible-remote
play() {
    ansible-playbook -i localhost, -c local "$@" -e "cli=$cli" -e "work=$work" \
        -e "secret='$secret'"
}
# Every file's inode, modification time and bytes.
stamps() {
    find "$work"/{single,shared,sizes} -type f -printf '%p %i %T@\n' | sort
    cat "$work"/{single,shared,sizes}/*
}
fail() {
    echo "$*" >&2
    exit 1
}

play "$here/rollout.yml" -e prefix=db -e expect_changed=true >"$work/first.out" ||
    fail "first run: $(cat "$work/first.out")"
before=$(stamps)
sleep 0.01
play "$here/rollout.yml" -e prefix=db -e expect_changed=false >"$work/second.out" ||
    fail "second run: $(cat "$work/second.out")"
[[ $(stamps) == "$before" ]] || fail "the second run wrote files"
grep -q 'changed=0' "$work/second.out" || fail "second run: $(cat "$work/second.out")"

play "$here/rollout.yml" --check --diff -e prefix=novy -e expect_changed=true \
    >"$work/check.out" || fail "check mode: $(cat "$work/check.out")"
[[ $(stamps) == "$before" ]] || fail "check mode wrote files"
for shown in '-Host=db-single' '+Host=novy-single' '[PC2 - Databáze]'; do
    grep -qF -- "$shown" "$work/check.out" || fail "check mode shows no $shown: $(cat "$work/check.out")"
done

play "$here/wrong.yml" >"$work/wrong.out" || fail "wrong keys: $(cat "$work/wrong.out")"
[[ $(stamps) == "$before" ]] || fail "a refused key wrote files"

! grep -qF "$secret" "$work"/*.out || fail "the password shows in the output"
echo "ansible: first run changed, second unchanged and unwritten, check mode unwritten, wrong keys refused"
