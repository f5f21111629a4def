// Rows that files carry from the start: the tax-summary column options, the
// sales-invoice layouts of a company, the installation row of the system
// database and the list of files the program provides.
#include "core/session.h"
#include "schema/schema_internal.h"

namespace hal::schema::detail {

namespace {

// One row of 1 in every column: every column of the tax summaries is shown.
SeedRows taxDetailsRow() {
    SeedRows seed;
    seed.table = QStringLiteral("TaxDetails");
    QVariantList row;
    for (const Column& c : findTable(Role::YearData, seed.table)->columns) {
        seed.columns.append(c.name);
        row.append(1);
    }
    seed.rows.append(row);
    return seed;
}

SeedRows installationRow() {
    // No built-in super-user password: the row starts without one, and the
    // login asks for it to be set before anyone can log in as the super user.
    return {QStringLiteral("KVCompSettings"), {QStringLiteral("usPass")}, {}, {{QVariant()}}};
}

SeedRows filesRows() {
    SeedRows seed;
    seed.table = QStringLiteral("Files");
    seed.columns = {QStringLiteral("MdlId"), QStringLiteral("FileType"), QStringLiteral("FrFile"),
                    QStringLiteral("ToFile"), QStringLiteral("Ext1")};
    seed.matchColumns = {QStringLiteral("MdlId"), QStringLiteral("FrFile")};
    // Start-up: the work database, when it is missing, from its template.
    seed.rows.append(
        {16, QStringLiteral("1"), templates::kWork, files::kWork, QStringLiteral("0")});
    // Company creation: the templates of a new company's files.
    const QList<QPair<QString, QString>> company = {
        {templates::kMasters, QStringLiteral("M.sdb")},
        {templates::kYearData, QStringLiteral("T.sdb")},
        {templates::kPrintFormats, QStringLiteral("F.sdb")},
        {templates::kCompanySettings, QStringLiteral("X.sdb")},
        {templates::kSecurity, QStringLiteral("S.sdb")},
        {templates::kUnusedP, QStringLiteral("P.sdb")},
        {templates::kUnusedAT, QStringLiteral("AT.sdb")},
    };
    for (const auto& [from, to] : company)
        seed.rows.append({12, QStringLiteral("1"), from, to, QStringLiteral("0")});
    return seed;
}

}  // namespace

SeedRows seedFromText(Role role, const QString& table, const QStringList& columns,
                      const QStringList& matchColumns, const char* text) {
    const Table* declared = findTable(role, table);
    Q_ASSERT(declared);
    QStringList types;
    for (const QString& name : columns) {
        QString type;
        for (const Column& c : declared->columns)
            if (c.name == name) type = c.type;
        Q_ASSERT(!type.isEmpty());
        types.append(type);
    }
    SeedRows seed{table, columns, matchColumns, {}};
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList values = line.split(u'|');
        Q_ASSERT(values.size() == columns.size());
        QVariantList row;
        for (int i = 0; i < values.size(); ++i) {
            // Texts are taken as written, trailing blanks included.
            const QString v = values[i].trimmed();
            if (types[i] == QLatin1String("TEXT"))
                row.append(values[i]);
            else if (v.isEmpty())
                row.append(QVariant());
            else if (types[i] == QLatin1String("INTEGER"))
                row.append(v.toLongLong());
            else
                row.append(v.toDouble());
        }
        seed.rows.append(row);
    }
    return seed;
}

SeedRows docWFrmtRows(int companyId) {
    SeedRows seed;
    seed.table = QStringLiteral("DocWFrmt");
    seed.columns = {QStringLiteral("DocWFrmtId"), QStringLiteral("NewId"), QStringLiteral("DocId"),
                    QStringLiteral("DocName"), QStringLiteral("RptName")};
    seed.matchColumns = {QStringLiteral("DocWFrmtId")};
    const QList<QPair<const char*, const char*>> layouts = {
        {"Shiper Let. Of Inst", "rptShipInst.rpt"},
        {"Packing List", "rptPackLst.rpt"},
        {"Form SDF", "rptFormSDF.rpt"},
        {"Sales Invoice", "rptSalInv.rpt"},
        {"Hundi", "rptHundi.rpt"},
        {"Hundi-Finance", "rptHundiFin.rpt"},
    };
    for (int i = 0; i < layouts.size(); ++i)
        seed.rows.append({i + 1, companyId, 165, QString::fromUtf8(layouts[i].first),
                          QString::fromUtf8(layouts[i].second)});
    return seed;
}

QList<SeedRows> seedsOf(Role role, int companyId) {
    switch (role) {
        case Role::YearData:
            return {taxDetailsRow()};
        case Role::System:
            return {installationRow()};
        case Role::Settings:
            return {filesRows()};
        case Role::Catalogue:
            return catalogueSeeds();
        case Role::Masters:
            return mastersSeeds();
        case Role::CompanySettings:
            // The layouts belong to a company; a template has none until a
            // company's file is made from it.
            if (companyId > 0) return {docWFrmtRows(companyId)};
            return {};
        default:
            return {};
    }
}

}  // namespace hal::schema::detail
