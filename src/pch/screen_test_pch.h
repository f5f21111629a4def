// Precompiled headers of the screen tests: the screens' own and Qt Test's
// test functions (<QTest>, not the whole <QtTest> module).
#pragma once
#include <QTest>
#include "pch/screen_pch.h"
