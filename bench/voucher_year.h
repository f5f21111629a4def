// A year of bare vouchers for the accounts benchmarks: 100,000 vouchers of
// ten lines over 600 accounts, each account with an opening balance. Each
// voucher has a header on one account and ten lines of the opposite effect
// on ten others, spread over the year from yearStart.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"

namespace hal::bench {

struct VoucherYearOptions {
    int company = 1;
    int year = 1;
    int accounts = 600;
    long long vouchers = 100000;
    int linesPerVoucher = 10;
    QDate yearStart = QDate(2023, 4, 1);
    // Every `bankEvery`-th voucher (0: none) is headed by bankActId.
    long long bankActId = 0;
    int bankEvery = 0;
};

// The n-th account (n from 0) of the year: 31, 32, ...
long long voucherAccount(const VoucherYearOptions& options, long long n);

// Fills the year file in one transaction and analyses it; stops the program
// when the file cannot be filled.
void fillVoucherYear(const QSqlDatabase& cnDat, const VoucherYearOptions& options);

// A company of the voucher year in a temporary folder: its session on the
// options' company, year and dates, with the year, masters, company
// settings, work and catalogue files created and open (connections named
// after `name`). The caller fills them.
struct VoucherCompany {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};
void openVoucherCompany(VoucherCompany& company, const VoucherYearOptions& options,
                        const QString& name);

}  // namespace hal::bench
