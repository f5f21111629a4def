// Precompiled headers of the screen libraries.
#pragma once
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include "pch/logic_pch.h"
