// Precompiled headers of the screen tests: the screens' own and Qt Test,
// whose header brings the whole of Qt Core with it.
#pragma once
#include <QtTest>
#include "pch/screen_pch.h"
