// Declaration of the other files of a company. Format: see schema_internal.h.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

// Company settings X<n>.sdb.
const char* companySettingsDeclaration() {
    // The raw string is data for the schema parser, so the '#' lines inside it belong to the text
    // and are dropped at parsing, not by the compiler. docWFrmtRows fills DocWFrmt by column name,
    // so DocWFrmtId, NewId, DocId, DocName and RptName must keep their spelling here and there.
    // For company 7 it supplies ids 1 to 6, each with NewId 7 and DocId 165, matched on DocWFrmtId
    // alone; for company 0, as in a template, seedsOf supplies none. LabelSet is keyed by NewId
    // itself and so holds one row per NewId, while FontSet, FormSet and CompPref1 declare no key.
    return R"DECL(
table DocSet key DocSetId
  DocSetId         I
  LocId            I    idx
  NewId            I    idx
  MdlId            I    idx
  DocId            I    idx
  ERPDocType       T2
  Set1             T50
  Set2             T50
  Set3             T50
  Set4             T50
  Set5             T50
  Set6             T50
  Set7             T50
  Set8             T50

table GDNSr key GDNSrId
  GDNSrId          I
  NewId            I    idx
  GDNDocId         I    idx
  GDNExt1          R
  GDNExt2          T50

table SysSet key SysSetId
  SysSetId         I
  NewId            I    idx
  LocId            I    idx
  Set1             T50
  Set2             T50
  Set3             T50
  Set4             T50
  Set5             T50
  Set6             T50
  Set7             T50

table StkSet key StkSetId
  StkSetId         I
  NewId            I    idx
  OldId            I    idx
  OpStkVal         R
  OpStkValBS       R
  ClStkVal         R
  Prof             R

table StkSet1 key StkSet1Id
  StkSet1Id        I
  StkSetId         I
  ActId            I
  Amt              R

table TaxSet1 key TaxSet1Id
  TaxSet1Id        I
  NewId            I    idx
  OldId            I    idx
  TaxDt            D
  DocId            I    idx
  TaxRmk           T100
  TaxExt           T50

table TaxSet2 key TaxSet2Id
  TaxSet2Id        I
  TaxSet1Id        I    idx
  ValType          I
  STaxType         T2
  ValActId         I    idx
  TaxSet2Ext1      I
  TaxSet2Ext2      T20

table LabelSet key NewId
  NewId            I
  PrintSet         T50

table EnvLopSet key EnlopSetId
  EnlopSetId       I
  NewId            I
  FontName         T100
  FontSize         T10
  FontColour       T20
  FontBold         T10
  FontItalic       T10
  TopMargin        R
  LeftMargin       R
  PageOrion        T10

table DocWFrmt key DocWFrmtId
  DocWFrmtId       I
  NewId            I    idx
  DocId            I    idx
  DocName          T100
  RptName          T20

table FormDef1 key FormDef1Id
  FormDef1Id       I
  NewId            I    idx
  FormName         T20
  DocId            I    idx
  FormDef1Ext      T50

table FormDef2 key FormDef2Id
  FormDef2Id       I
  FormDef1Id       I    idx
  CtrlType         T20
  CtrlName         T20
  Ctrlname2        T20
  CtrlLblName      T20
  Required         I
  FontName         T50
  CtrlCaption      T30
  CtrlAlign        I
  CtrlTop          I
  CtrlLeft         I
  CtrlWidth        I
  CtrlTabStop      I
  CtrlDefault      T50
  CtrlValidation   T10  = ''
  CtrlCompulsory   T2   = ''

table NarrSet key NarrSetId
  NarrSetId        I
  NewId            I    idx
  DocId            I    idx
  Narration        T200
  NarrSetExt       T100

table RptPrnSet key ReportId
  ReportId         I
  PrnName          T100
  Orientaion       I
  TopMargin        R
  LeftMargin       R
  CompFntName      T50
  CompFntSize      R
  CompFntBold      I
  CompFntItlc      I
  CompAddFntName   T50
  CompAddFntSize   R
  CompAddFntBold   I
  CompAddFntItlc   I
  RptFntName       T50
  RptFntSize       R
  RptFntBold       I
  RptFntItlc       I
  ColHdngFntName   T50
  ColHdngFntSize   R
  ColHdngFntBold   I
  ColHdngFntItlc   I
  ColBodyFntName   T50
  ColBodyFntSize   R
  ColBodyFntBold   I
  ColBodyFntItlc   I
  FrPage           I
  ToPage           I

table FontSet
  FontSize         I
  FontBold         I
  FontItalic       I

table FormDef key FormDefId
  FormDefId        I
  NewId            I
  OldId            I
  MenuListId       I
  MenuName         T
  FormListId       I
  FormName         T
  Ext1             T50
  Ext2             I
  CapQty1          T
  CapQty2          T
  CapQty3          T
  CapQty4          T
  CapQty5          T
  CapUnit          T
  CapRate          T
  CapAmt           T
  CapDisc1Rate     T
  CapDisc1Val      T
  CapDisc2Rate     T
  CapDisc2Val      T
  CapEXRate        T
  CapEXVal         T
  CapECRate        T
  CapECVal         T
  CapTaxType       T
  CapTaxRate       T
  CapTaxVal        T
  CapCol1          T
  CapCol2          T
  CapCol3          T
  CapRmk1          T
  CapRmk2          T

table LinkStepSN key LSSNId
  LSSNId           I
  NewID            I
  DocId            I
  DocType          T
  Steps            R

table PrintSet key PrintSetId
  PrintSetId       I
  NewID            I
  PrintName        T
  LocFldr          T
  PrintExt1        T
  Pprsize          I

table RptHead key RptHeadId
  RptHeadId        I
  NewID            I
  DocId            I
  Line1            T100
  Line2            T100
  Line3            T100
  Line4            T100
  Line5            T100

table WTRateDocSet key WTRateDocSetID
  WTRateDocSetID   I
  DocId            I
  ERPDocType       T

table PrnFrmt key PrnFrmtId
  PrnFrmtId        I
  NewID            I
  OldId            I
  DocId            I
  FrmtName         T
  FrmtListId       I
  FormListId       I
  RptHdng          T30
  ERPDocType       T

table EntFrmDef key EntFrmDefId
  EntFrmDefId      I
  NewId            I
  DocId            I
  DueDate          I
  DocAct           T
  DcNo             I
  GRNNo            I
  PONo             I
  BillNo           I
  DispDocNo        I
  DispThrough      I
  Destination      I
  TermsDelevary    I
  DiscVal          I
  STaxVal          I
  SurVal           I
  TOTVal           I
  AddOthVal        I
  LessOthVal       I
  IssDate          I
  RemvDate         I
  DocRmk           I
  VehNo            I
  LRNo             I
  FreightVal       I
  TPTName          I
  SMan             I

table FormSet
  NewId            I
  ERPDocType       T
  DocId            I
  AutoDocNo        T
  DiscType         T

# Company preferences: whether the menu items a user has no rights to are
# hidden (1) instead of greyed.
table CompPref1
  hidemenu         I
)DECL";
}

// Print formats F<n>.sdb.
const char* printFormatsDeclaration() {
    // seedsOf has no case for this role and falls to its default, so a newly made file holds Frmt1
    // without rows and readers must cope with an empty table. The margins are whole numbers here,
    // unlike the real TopMargin of EnvLopSet and RptPrnSet, so a value such as 12.5 does not suit
    // the declared type. Changing the text affects both the template made by
    // provideShippedDatabases and what the structure update expects of existing files.
    return R"DECL(
table Frmt1 key FrmtId
  FrmtId           I
  DocId            I
  FrmtName         T10
  TopMargin        I
  BotMargin        I
)DECL";
}

// Users and rights S<n>.sdb.
const char* securityDeclaration() {
    // UserRights refers to UserMst through UserId, but the declaration states no constraint
    // between them: code that deletes a user has to deal with that user's rights rows itself. No
    // seed rows exist for this role, so a fresh file has neither users nor rights. The company
    // column is spelled NewID here and NewId in most other tables; SQLite treats the two alike,
    // but a comparison in C++ such as c.name == name in seedFromText does not, so use the spelling
    // of the table at hand.
    return R"DECL(
table UserMst key UserId
  UserId           I
  UserCode         T
  NewID            I
  UserName         T
  UserSName        T
  UserWinName      T
  UserPass         T

table UserRights key UserRightsId
  UserRightsId     I
  NewID            I
  UserId           I
  SecCd            T
  MdlName          T
  MenuName         T
  Rights           T
)DECL";
}

// Codes C<n>.sdb.
const char* codesDeclaration() {
    // A row keeps PrdName and UnitName beside PrdId and UnitId, so it can be read without the
    // masters file, where products and units are declared. The price of that is that a rename in
    // the masters does not reach rows already stored here by itself. CDId is the only key and no
    // further index is declared, so a search by DocId, PrdId or BatchNo has no index from this
    // text to help it. The role has no seed rows, and a new file starts empty.
    return R"DECL(
table CDMst key CDId
  CDId             I
  NewId            I
  DocId            I
  DocDate          D
  DocPref          T
  DocNo            I
  PrdId            I
  PrdName          T
  RetlCode         T
  UnitId           I
  UnitName         T
  PurRate          R
  MRPRate          R
  SalRate          R
  WSQty            R
  WSRate           R
  TaxType          T
  TaxRate          R
  TaxId            I
  RgEntNo          T
  PackQty          R
  Qty              R
  MfgDate          D
  ExpDate          D
  BatchNo          T20
)DECL";
}

// Change log Chng<n>.sdb.
const char* changeLogDeclaration() {
    // DocDate and ActionDate are plain text (T) here, not the D type that CDMst uses for its
    // DocDate, so their order in a sort is the order of their characters and depends on the format
    // the writer stores. UserName is held as text instead of a UserId, which leaves an entry
    // readable without the users' file. AmtOld and AmtNew stand in the same row, so one entry
    // shows a change from, say, 100 to 120 without a look at an earlier one. This role is not in
    // the list of provideShippedDatabases, which therefore makes no template for it.
    return R"DECL(
table ActivityLog key ActivityId
  ActivityId I
  NewId I
  NewName T
  DocType T
  Action T
  DocPref T
  DocNo I
  DocDate T
  ActName T
  ActionDate T
  ActionTime T
  UserName T
  AmtOld R
  AmtNew R
)DECL";
}

}  // namespace hal::schema::detail
