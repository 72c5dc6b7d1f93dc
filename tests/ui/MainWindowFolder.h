// The real main window in a temporary folder of its own, over stand-in scheme
// pictures. After each test the window is gone and the message hook and the
// working directory are as they were. The fixtures built on it choose how
// they catch the messages and how they show the window.
#pragma once

#include "Messages.h"
#include "SchemePictures.h"
#include "TfmTERBA.h"

#include <QColor>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_NO_FATAL_FAILURE(stageSchemePictures(dir_.path(), [this](int s) { return schemeColour(s); }));
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override {
        w.reset();
        ui::setMessageHook({});
        QDir::setCurrent(oldDir_);
    }

    // The colour of a scheme's stand-in picture; plain white unless a test
    // must tell the pictures apart.
    virtual QColor schemeColour(int) const { return Qt::white; }

    QTemporaryDir dir_;
    QString oldDir_;
    std::unique_ptr<TfmTERBA> w;
};
