// The masters of a source company found again in the selected company by
// their names: a source id read as its row's name, trimmed and in upper
// case, and looked up among the destination's names compared the same way.
// A name the destination lacks gives 0, as does a source id of 0 or less.
// Both sides are read once per object and kept, so that merging many
// documents looks no name up twice.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace hal::transfer {

// The masters a document of the source refers to.
enum class Master {
    Account,
    Godown,
    CostCentre,
    Product,
    Unit,
    Packing,
    DocumentField,
    RemovalNature,
    ConsigneeCategory,
    Term,
};

class MergeNames {
  public:
    // sourceMasters: the source company's masters; destinationMasters the
    // selected company's (company newId).
    MergeNames(const QSqlDatabase& sourceMasters, const QSqlDatabase& destinationMasters,
               int newId);

    // The destination id of the source row sourceId; 0 when there is none.
    long long id(Master master, const QVariant& sourceId);
    // The group of a destination account (0 when none).
    long long groupOf(long long actId);
    // Forgets what it read of the destination (after masters were added).
    void forgetDestination();
    // The first failed read, empty while all went well.
    const QString& failure() const { return failure_; }

  private:
    struct Side {
        bool read = false;
        QHash<long long, QString> sourceNames;  // by source id
        QHash<QString, long long> ids;          // destination ids by matched name
    };
    Side& side(Master master);

    QSqlDatabase source_, destination_;
    int newId_;
    QHash<int, Side> sides_;
    QHash<long long, long long> groups_;
    bool groupsRead_ = false;
    QString failure_;
};

}  // namespace hal::transfer
