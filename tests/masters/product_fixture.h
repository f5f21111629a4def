// A company ready for product entry: main group "FASTENERS" (01) with sub
// group "BOLTS" (0101), one unit, the part captions, extra fields 3, 4, 5
// (kind 4) and 8, packing method "BOX", a supplier account "ACME" (code
// S01, a liability group) and an income account "SALES" (code I01).
#pragma once

#include <tuple>

#include "core/query.h"
#include "core/shown.h"
#include "masters/product_entry.h"
#include "masters_fixture.h"

namespace hal::test {

class ProductTest : public MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        mainId = addMainGroup(QStringLiteral("FASTENERS"), QStringLiteral("01"));
        groupId = addSubGroup(mainId, QStringLiteral("BOLTS"), QStringLiteral("0101"));
        exec(mst(), QStringLiteral("DELETE FROM UnitMst"));
        exec(mst(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName) VALUES (1, 'NOS')"));
        exec(mst(),
             QStringLiteral("INSERT INTO PrdCaption (PrdCapId, NewId, Cap1, Cap2, Cap3) "
                            "VALUES (1, ?, 'Item', 'Size', 'Finish')"),
             {companyId});
        for (auto [id, name, kind] :
             {std::tuple{3, "LENGTH", 4}, {4, "WIDTH", 4}, {5, "THICK", 4}, {8, "WEIGHT", 0}})
            exec(mst(), QStringLiteral("INSERT INTO PrdFld VALUES (?, ?, ?, ?)"),
                 {id, companyId, QString::fromLatin1(name), kind});
        exec(mst(), QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'BOX')"));
        exec(mst(),
             QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, "
                            "ActGrpType) VALUES (901, ?, 'Creditors', 'LIAB'), "
                            "(902, ?, 'Income', 'INCO')"),
             {companyId, companyId});
        exec(mst(),
             QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, "
                            "ActUsrCode1) VALUES (901, ?, 'ACME', 901, 'S01'), "
                            "(902, ?, 'SALES', 902, 'I01')"),
             {companyId, companyId});
        prompter().clear();
    }

    // A part value of list part, stored directly.
    long long addPart(int part, const QString& name) {
        const QString k = QString::number(part);
        const long long id = GetNextKey(mst(), QStringLiteral("PrdMst") + k,
                                        QStringLiteral("PrdId") + k, prompter());
        exec(mst(),
             QStringLiteral("INSERT INTO PrdMst%1 (PrdId%1, NewId, PrdName%1) VALUES (?, ?, ?)")
                 .arg(k),
             {id, companyId, name});
        return id;
    }

    // A new product's form as the window fills it, with part 1 chosen.
    ProductForm newForm(const QString& name) {
        ProductForm f;
        f.name = name;
        f.mainGroupId = mainId;
        f.groupId = groupId;
        f.unitId = 1;
        f.partIds[0] = addPart(1, name);
        f.productTypeId = 8;  // "Other"
        f.fields = ReadExtraFields(*session);
        return f;
    }

    long long mainId = 0;
    long long groupId = 0;
};

}  // namespace hal::test
