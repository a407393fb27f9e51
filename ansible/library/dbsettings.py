#!/usr/bin/python3
# The database settings of the Czech application suite, set by configuration management
# through dbsettings-cli: the same files, bytes and checks as the settings window.

DOCUMENTATION = r"""
module: dbsettings
short_description: Database settings of the suite's programs, through dbsettings-cli
description:
  - Sets the database settings (host, user, password, database name, storage sizes) that the
    suite's programs in I(folder) read, as OK of the settings window writes them, by running
    C(dbsettings-cli set). A file whose bytes would stay the same is not written, so a run
    reports C(changed) only when a key really changes.
  - Supports check mode (C(dbsettings-cli set --check)) and diff mode (keys with old and new
    values; the password only as changed, never its value).
options:
  folder:
    description: The folder of the suite's programs (C(dbsettings.ini) is read there).
    type: path
    required: true
  computer:
    description:
      - Set the section of workstation I(computer) instead of this computer's; only when the
        application INI file has "Jméno počítače v hlavičce" on.
    type: str
  host: {description: The database server, type: str}
  user: {description: The database user, type: str}
  database: {description: The database name, type: str}
  max_segment_sql:
    description: MaxSegmentSQL, by the suite's integer rule (131072, $20000, 0x20000); only with Bin=1.
    type: str
  min_zip:
    description: MinZip, as I(max_segment_sql).
    type: str
  password:
    description: The password; handed over on standard input, never on a command line.
    type: str
  executable:
    description:
      - The program dbsettings-cli; by default the one in I(folder), else the one on the PATH.
    type: path
"""

EXAMPLES = r"""
- name: Database of the suite
  dbsettings:
    folder: /opt/sada
    host: db.firma.local
    user: ucetni
    database: sklad
    password: "{{ vault_sada_password }}"
"""

import json
import os

from ansible.module_utils.basic import AnsibleModule

# Option, key of dbsettings-cli set.
KEYS = [
    ("host", "Host"),
    ("user", "User"),
    ("database", "Database"),
    ("max_segment_sql", "MaxSegmentSQL"),
    ("min_zip", "MinZip"),
]


def executable(module):
    given = module.params["executable"]
    if given:
        return given
    beside = os.path.join(module.params["folder"], "dbsettings-cli")
    if os.access(beside, os.X_OK):
        return beside
    return module.get_bin_path("dbsettings-cli", required=True)


def diff_of(result):
    before, after = [], []
    for change in result["changes"]:
        if "old" in change:
            before.append("%s=%s" % (change["key"], change["old"]))
            after.append("%s=%s" % (change["key"], change["new"]))
        else:
            before.append("%s: (heslo)" % change["key"])
            after.append("%s: (nové heslo)" % change["key"])
    section = "[%s]\n" % result["section"]
    return {
        "before_header": result["section"],
        "after_header": result["section"],
        "before": section + "".join(line + "\n" for line in before),
        "after": section + "".join(line + "\n" for line in after),
    }


def main():
    module = AnsibleModule(
        argument_spec=dict(
            folder=dict(type="path", required=True),
            computer=dict(type="str"),
            host=dict(type="str"),
            user=dict(type="str"),
            database=dict(type="str"),
            max_segment_sql=dict(type="str"),
            min_zip=dict(type="str"),
            password=dict(type="str", no_log=True),
            executable=dict(type="path"),
        ),
        supports_check_mode=True,
    )
    params = module.params
    command = [executable(module), "--folder", params["folder"]]
    if params["computer"] is not None:
        command += ["--computer", params["computer"]]
    command += ["set", "--json"]
    if module.check_mode:
        command.append("--check")
    data = None
    if params["password"] is not None:
        command.append("--password-stdin")
        data = params["password"]
    for option, key in KEYS:
        if params[option] is not None:
            command.append("%s=%s" % (key, params[option]))

    rc, out, err = module.run_command(command, data=data, binary_data=False)
    if rc != 0:
        module.fail_json(msg=err.strip() or out.strip(), rc=rc, stderr=err)
    try:
        result = json.loads(out)
    except ValueError:
        module.fail_json(msg="dbsettings-cli gave no JSON: %s" % out.strip(), rc=rc, stderr=err)
    outcome = dict(
        changed=result["changed"],
        section=result["section"],
        keys=[change["key"] for change in result["changes"]],
        password_changed=result["passwordChanged"],
        stderr=err,
    )
    if module._diff:
        outcome["diff"] = diff_of(result)
    module.exit_json(**outcome)


if __name__ == "__main__":
    main()
