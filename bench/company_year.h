// A company of generated data in a temporary folder, for the benchmarks that
// run the program's own routines on a session: its masters, settings and
// year files, the session on them, and a year of generated documents.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "generator.h"

namespace hal::bench {

struct GeneratedCompany {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Creates the year, masters and settings files of company 1, year 1 (1 April
// 2024 to 31 March 2025) in the company's folder, opens them under
// connection names starting with `name`, and fills the masters and
// `documents` documents of `options`; stops the program when it cannot.
void makeGeneratedCompany(GeneratedCompany& company, const QString& name, long long documents,
                          const GeneratorOptions& options);

}  // namespace hal::bench
