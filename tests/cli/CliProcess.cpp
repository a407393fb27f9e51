/*
 * Runs the command-line program as a child process and collects its exit code and both outputs.
 * The environment is built from nothing but PATH and the invocation's own variables, so the
 * tester's settings do not leak in. The short RunCli fills an invocation and hands it to the full
 * one, and WriteCliSuite prepares the folder that such a run reads. A program that does not start
 * or end in time fails the test, but the caller still gets a result.
 */
#include "tests/cli/CliProcess.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/Files.h"
#include "tests/support/SuiteFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace dbs::test {

CliRun RunCli(const CliInvocation& invocation) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    for (const auto& [name, value] : invocation.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    QStringList arguments;
    for (const std::string& argument : invocation.arguments)
        arguments.append(QString::fromStdString(argument));

    QProcess process;
    process.setProcessEnvironment(environment);
    if (!invocation.inputFile.empty())
        process.setStandardInputFile(QString::fromStdString(invocation.inputFile));
    process.start(QString::fromStdString(invocation.program), arguments);
    CliRun run;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << invocation.program << " did not start";
        return run;
    }
    if (invocation.inputFile.empty()) {
        process.write(invocation.input.data(), qint64(invocation.input.size()));
        // Closing the pipe tells the child that its input has ended; a program reading to the end
        // would otherwise wait until it is killed.
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << invocation.program << " did not end within a minute";
    }
    // A child ended by a signal, the kill above included, has no exit code and gives -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

CliRun RunCli(std::vector<std::string> arguments, std::string input) {
    CliInvocation invocation;
    invocation.arguments = std::move(arguments);
    invocation.input = std::move(input);
    return RunCli(invocation);
}

void WriteCliSuite(const TempFolder& folder, const std::string& app, const std::string& password) {
    WriteBytes(folder.file("dbsettings.ini"), app);
    WriteBytes(folder.file("DB.ini"),
               SuiteFile({"[Databáze]"_cp, "Host=db.example", "User=účetní"_cp, "Database=sklad",
                          "MaxSegmentSQL=$20000", "MinZip=1000"}));
    WriteBytes(folder.file("DB.dat"), PasswordFileBytes(1234, password));
}

} // namespace dbs::test
