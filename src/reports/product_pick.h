// How a report window with a product tree also takes products picked in the
// multi-product search ("Advance ..."): the picks replace the tree until the
// user ticks a node by hand; and the tree of main groups, groups and
// products such a window shows.
#pragma once

#include <QList>
#include <QString>

#include "printing/report_frame.h"

namespace hal {

class Session;

class ProductPickList {
  public:
    // Takes the search window's answer ("" after Cancel: nothing changes).
    // A first list replaces the tree: true when the window must untick it;
    // a later one is appended to the list held.
    bool take(const QString& picks) {
        if (picks.isEmpty()) return false;
        if (!ids_.isEmpty()) {
            ids_ += u',' + picks;
            return false;
        }
        ids_ = picks;
        treeByHand_ = false;
        return !picks.trimmed().isEmpty();
    }
    // A node ticked by hand: the tree again, the list dropped.
    void tickedByHand() {
        ids_.clear();
        treeByHand_ = true;
    }
    // The run takes the list (rather than the tree).
    bool useList() const { return !ids_.trimmed().isEmpty() && !treeByHand_; }
    // The picks as the search window gave them, joined by commas.
    const QString& ids() const { return ids_; }

  private:
    QString ids_;              // strAdvPrdIds
    bool treeByHand_ = false;  // blnTreeSel
};

// The main groups of the company by name, each with its groups by name and
// each group with its products ("P" and the id) by name.
// A failed read gives what was read.
QList<GroupTreeNode> LoadProductTree(const Session& session);

// The id of a "P" key; 0 for any other key.
long long ProductIdOfKey(const QString& key);

}  // namespace hal
