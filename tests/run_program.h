// Starts a program as a user would and reads all it writes: the one way the
// tests run the real executable. The environment has no display and the C
// locale, unless `env` ("NAME=value", or "NAME" alone to remove it) says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct ProgramResult {
    int status = -1;  // the exit status, or -1 for a crash or a time-out
    QByteArray out;
    QByteArray err;
};

inline ProgramResult RunProgram(const QString& program, const QStringList& args,
                                const QStringList& env = {}, const QByteArray& input = {}) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE",
                             "LC_ALL", "LC_NUMERIC"}) {
        e.remove(QString::fromLatin1(name));
    }
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (const QString& kv : env) {
        if (kv.contains(u'=')) {
            e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
        } else {
            e.remove(kv);
        }
    }
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(program, args);
    if (!input.isEmpty()) {
        p.write(input);
    }
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(60000);
    EXPECT_TRUE(finished) << args.join(u' ').toStdString();
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    ProgramResult r;
    r.status = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
