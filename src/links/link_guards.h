// The link guards of a base document's window: what a consumed document
// may still undergo under its kind's link definitions, and the refusal of
// an edit of a document made from links. Apart from the link records so
// that a window includes only these.
#pragma once

#include <QString>

#include "core/year_context.h"
#include "platform/write_result.h"

namespace hal {

// What a consumed base document may still undergo is set by AgQDef.BaseEdit
// of every link definition whose base is its kind: 1 editable, no delete;
// 2 deletable, no edit; 3 both; 4 neither; any other value both.
enum class BaseChange { Edit, Delete };
inline const QString kLinkNoEditMessage =
    QStringLiteral("In Link defination it is defined that it can not be Edited.");
inline const QString kLinkNoDeleteMessage =
    QStringLiteral("In Link defination it is defined that it can not be Deleted.");

// A document made from links is never edited: it is deleted and made again.
inline const QString kLinkedNoEditMessage = QStringLiteral(
    "This document has  adjusted against some other document. Hence can't Edit.\nInstead Delete "
    "& Add New document.");

// True when a later document took quantities from the offers of the session
// year's base document: the year file holds a consumption row naming its SPId
// under the session's company and year (a row naming a carried offer of an
// earlier year's document with the same SPId is not its). The same reading
// as consumedBaseRefusal's; a failed read fails st and answers false.
bool documentConsumed(const YearContext& session, long long spId, WriteResult& st);

// The link guards of Edit and Delete of a shown base document of the
// session's year (its SPId, kind and status): one made from links is never
// edited; a consumed one only as its kind's link definitions allow. A
// refusal comes back as its report (titled "Validation Message"), a failed
// read as the read's failure; ok when the change may go ahead.
WriteResult linksAllowChange(const YearContext& session, long long spId, int docId,
                             const QString& sttsId, BaseChange change);

}  // namespace hal
