// Declaration of the files that ship with the program. Format: see schema_internal.h.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

// System database KVSYSDB.MDB.
const char* systemDeclaration() {
    // The text between the DECL marks is returned exactly as it stands, so a C++ comment written
    // inside it would become part of the declaration instead of being dropped by the compiler. The
    // pointer leads to a string literal that lives as long as the program, so a caller must
    // neither free nor change it. OldMst carries NewId, the key column of NewMst, beside its own
    // key, so a change to the name or type of that column concerns both tables. KVCompSettings
    // names no key, and LBTNo is the one column here that is given a default.
    return R"DECL(
table NewMst key NewId
  NewId            I
  NewName          T50
  NewSName         T10
  NewAdd1          T100
  NewAdd2          T100
  NewCity          T30
  NewZip           T10
  NewState         T50
  NewPhone         T50
  NewFax           T30
  NewEmail         T40
  NewURL           T30
  NewCoType        T
  NewBType         T
  NewROAdd1        T100
  NewROAdd2        T100
  NewROCity        T30
  NewROZip         T10
  EccNo            T50
  ExRegNo          T50
  ExRange          T100
  ExDiv            T100
  ExComm           T100
  CSTNo            T
  SSTNo            T
  NewRes1          T
  NewRes2          T
  LBTNo            T30  = ''
  StateCode        T10
  EdtDelHash       T

table OldMst key OldId
  OldId            I
  NewId            I
  OldFrDt          D
  OldToDt          D
  DbName           T
  OldRes1          T

table KVCompSettings
  usPass           T
)DECL";
}

// Program settings Settings.mdb.
const char* settingsDeclaration() {
    // Files names no key and no index, so the declaration itself offers no single column that
    // picks out one row, and code that needs one has to match on the column values. MdlId is also
    // a column of DocIdDef, which is declared for another database file, so changing its type here
    // does not change it there.
    return R"DECL(
table Files
  MdlId            I
  FileType         T
  FrFile           T
  ToFile           T
  Ext1             T
)DECL";
}

// Catalogue VUZEDAzu1.rad.
const char* catalogueDeclaration() {
    // DocIdDef names no key although FormList and FrmtList both carry its DocId, so the
    // declaration alone does not keep two rows of DocIdDef from sharing a DocId. MenuList has no
    // DocId and shares only DocType with DocIdDef. GSTStateCode is the one key here declared T,
    // while the other keys are declared I, so code that treats keys alike must allow for it. The #
    // note after PrdType is inside the literal and reaches whatever reads this text, which
    // therefore has to accept a note behind a column as well as on a line of its own.
    return R"DECL(
table DocIdDef
  DocId            I
  DocName          T
  DocType          T
  DocStkType       T
  ERPDocType       T
  ERPMdlName       T
  MdlId            I

table FormList key FormListId
  FormListId       I
  DocId            I
  FormName         T
  FormUsrName      T
  FormDesc         T
  DocType          T

table MenuList key MenuListId
  MenuListId       I
  MenuName         T
  MenuUsrName      T
  DocType          T
  ProdId           I

table FrmtList key FrmtListId
  FrmtListId       I
  DocId            I
  DocName          T
  WinText          T
  FrmtName         T
  FrmtUsrName      T
  FrmtDesc         T

table GSTState key GSTStateCode
  GSTStateCode     T
  GSTStateName     T

table GSTUQC key UQCId
  UQCId            I
  UQCName          T30

table PrdType key PrdTypeId
  PrdTypeId        I
  PrdTypeName      T
  PrdType          I    # sort order of the list

table TaxMst key TaxId
  TaxId            I
  TaxName          T
)DECL";
}

// Work database DataWork.mdb: scratch tables of reports and screens.
const char* workDeclaration() {
    // SpFldDet and SPPrdDet are the only tables here with a key. The year data file declares both
    // again with the same columns, there with idx marks, so a column added to one declaration must
    // be added to the other if the two are to stay alike. The _Run indexes put the run's number
    // first and the row's number second: rows 1, 2 and 3 of run 7 in TempExLedger stand together
    // as (7,1), (7,2), (7,3), so one run is read in order without a sort. DocDate is declared T in
    // TempExLedger but D in the other tables that have it.
    return R"DECL(
table WTRateTmp
  WTRateTmpId      I
  DocDate          D
  DocId            I
  ERPDocType       T
  InOut            T
  PrdId            I
  Rate             R
  InQty            R
  OutQty           R
  Ext1             R
  Ext2             R
  Ext3             T
  Ext4             T

table SpFldDet key SpFldDetId
  SpFldDetId       I
  SpId             I
  SPFldDocType     T
  spFldId          I
  SpFldVal         T

table SPPrdDet key SPPrdDetId
  SPPrdDetId       I
  SPId             I
  SPDetId          I
  PrdId            I
  PrdDet           M
  SrNo             I

table TSupCode
  Spdetid          I
  SupCode          T
  RunNo            I    idx

table TblPrintLbl
  PrintId          I
  PrdId            I
  RetlCode         T20
  MrpRate          R
  DiscRate         R
  WSQty            T
  WSRate           T
  DatePack         D
  DateExp          D
  BatchNo          T
  Remarks          T50
  CompName         T100
  CompAdd          T100
  CompPhone        T50
  CompPin          T
  PrdName1         T
  PrdName2         T
  PrdName3         T
  PrdName4         T
  PrdName5         T
  Tax              T
  PrdExt1          T
  PrdExt2          T
  PrdExt3          T
  PrdExt4          T
  PrdExt5          T
  PrdExt1Val       T
  PrdExt2Val       T
  PrdExt3Val       T
  PrdExt4Val       T
  PrdExt5Val       T
  PartyName        T
  PartyAdd1        T
  PartyAdd2        T
  PartyCity        T
  PartyPhone       T
  PartyPin         T
  SrNo             I
  RgEntNo          T
  BillNo           T
  RunNo            I    idx

table TblPrintLblExt
  TblPrintLblExtId I

table TrnTmp
  TmpId            I
  TrnId            I
  IdMark1          T
  IdMark2          T
  ActId            I
  CustId           I
  OrdNo            T
  DocDate          D
  LnkNew1Id        I

table TrnDetTmp
  TrnDetTmpId      I
  TmpId            I
  TrnId            I
  PrdId            I
  Qty              R
  Rate             R
  Weight           R
  Stock            R

table TrnTemN
  TId              I
  TmpId            I
  DocDate          D
  DocNo            T
  PrdName          T
  Qty              R
  Rate             R
  party            T

table TrnDetTemN
  TdId             I
  TmpId            I
  TId              I
  DocDate          D
  DocNo            T
  Qty              R

table ActLedg
  ActLedgId        I
  SrNo             I
  PageNo           I
  DocDate          D
  DocNo            T20
  DocType          T10
  DocIND           T1
  Particulars      T100
  Narration        T255
  ChNo             T20
  ChBank           T50
  InnerCol         R
  DrAmt            R
  CrAmt            R
  BalAmt           R
  Interest         R
  TrnId            I
  DocId            I
  MdlId            I
  DocGroup         I
  index ActLedg_Run (ActLedgId, SrNo)

table JVTempReg
  TempId           I
  SrNo             I
  File1Id          I
  DocDate          D
  DocNo            T
  DocId            T
  Particuler       T
  DocRmk           T
  DrAmt            R
  CrAmt            R
  OpAmt            R

table DayBook
  DBId             I
  DocNo            T
  DocType          T
  ActId            I
  DbtAmt           R
  CdtAmt           R
  OpBal            R
  ClBal            R

table StkMnt
  StkId            I
  PrdId            I
  PrdName          T
  PrdCode          T
  PrdSubGrp        T
  PrdMnGrp         T
  Location         T
  OpQty            R
  RctQty           R
  IsuQty           R
  ClStk            R
  PrdnQty          R
  Rate             R
  Unit             T
  SalQty           R
  SalRate          R
  ExcQty           R
  ShrtQty          R
  DocId            I
  MdlId            I
  PhyStk           R

table StkPos
  StkPosId         I
  PrdId            I
  PrdCode          T
  PrdName          T
  PrdSubGrp        T
  PrdMnGrp         T
  BalStk           R
  MinLevel         R
  MaxLevel         R
  Dificit          R
  OverStk          R
  DocId            I
  MdlId            I
  Unit             T

table StkMntDtPrd
  StdId            I
  PrdId            I
  PrdName          T
  DocDate          D
  OpQty            R
  RctQty           R
  IsuQty           R
  ClStk            R

table StkLdgr
  SLId             I
  TempId           I
  PrdId            I
  PrdName          T
  PrdSubGrp        T
  PrdMnGrp         T
  DocDate          D
  DocNo            T
  DocType          T
  PartyName        T
  OpQty            R
  RctQty           R
  IsuQty           R
  ClStk            R
  Rate             R
  Location         T
  TrnId            I
  DocId            I
  MdlId            I
  DocUnitId        I
  Unit             T

table Cons
  ConsId           I
  Date             D
  number           T
  PrdId            I
  Qty              R
  Rate             R

table TempTbl1
  TempTbl1Id       I
  PrdGrpId         I
  PrdId            I
  BalQty           R
  Rate             R
  TotQty           R

table TmpDStock
  TmpId            I
  PrdId            I
  DocDate          D
  Balance          R
  Qty1             R
  TQty1            R
  Qty2             R
  TQty2            R
  Amt1             R
  ExRate           R
  ExAmt            R
  Amt2             R
  ETRate           R
  ETAmt            R
  HERate           R
  HEAmt            R
  Remark           T

table TrnDet2
  TrnDet2Id        I
  TmpId            I
  TrnDetTmpId      I
  PrdId            I
  Qty              R
  Weight           R
  Rate             R
  Stock            R

table Prdn1
  ReportId         I
  Id1              I
  DocDate          D
  DocNo            T
  PrdId            I
  PrdName          T
  Qty              R
  Rate             R

table Prdn2
  ReportId         I
  Id1              I
  DocDate          D
  DocNo            T
  PrdId            I
  PrdName          T
  Qty              R
  Rate             R
  OpStk            R
  RctQty           R
  BOMQty           R

table TmpPrdVar
  TmpId            I
  Type             I
  DocDate          D
  BatchNo          T
  OPPrdId          I
  QtyPrd           R
  QtyRej           R
  NetQty           R
  RejPer           R
  IPPrdId          I
  QtyCon           R
  QtyBom           R
  Variance         R

table TmpPOut1
  TPO1Id           I
  TmpId            I
  DocId            I
  DocDate          D
  DocPref          T
  DocNo            I
  OPPrdId          I
  RecQty           R

table TmpPOut2
  TPO2Id           I
  TPO1Id           I
  IPPrdId          I
  IPQty            R

table TmpBW
  TmpBWId          I
  AgId             I
  DocPref          T
  DocNo            I
  DocDate          D
  DocType          T
  DueDate          D
  DocAmt           R
  BalAmt           R
  ext              T
  CurDate          D
  Interest         R
  Account          T
  DocPrefA         T
  DocNoA           I
  DocDateA         D
  DocTypeA         T
  AdjAmt           R
  # No index of the runs: a run of a busy party writes tens of thousands of
  # rows, and an index entry for each costs the run more than the scan of the
  # table costs the few reads of a run (its print, its window's close). A run
  # is read in the order its rows were written, as the table stands.

table BWAdjR
  BWAdjRId I
  RctText T
  VchPref T
  VchNo I
  VchDate D
  VchAmt R
  BillClass T
  BillPref T
  BillNo I
  BillDate D
  BillAmt R
  AdjAmt R
  ActId I

table RemLet
  RemLetId         I
  ActId            I
  DrBal            R

table TBStd
  TBStdId          I
  SrNo             I
  Amt              R
  ActId            I
  ActGrpId         I

table PLStd
  PLStdId          I
  SrNo             I
  Sec              I
  Part1            T
  val1             R
  GrpId1           I
  ActId1           I
  Part2            T
  val2             R
  GrpId2           I
  ActId2           I
  ext              T

table PLStdDiff
  PLStdId          I
  Sec              I
  PreDiff          R

table Tax3B
  TaxId            I
  Sr               I
  Description      T
  CGSTBasic        R
  CGSTVal          R
  SGSTBasic        R
  SGSTVal          R
  IGSTBasic        R
  IGSTVal          R
  CESSBasic        R
  CESSVal          R

table TempExLedger
  SrNo I
  DocType T
  DocNo T
  DocDate T
  Party T
  ExCr R
  EDCr R
  HECr R
  ExDr R
  EDDr R
  HEDr R
  Consider T
  ExBal R
  EDBal R
  HEBal R
  # The excise ledger window's run.
  RunId I
  index TempExLedger_Run (RunId, SrNo)

table tempEx
  tblid            I
  DocNo            T
  # The CENVAT register window's run.
  RunId            I

table TPLA
  PLAId            I
  SrNo             I
  DocDate          D
  DocName          T
  DocNo            T
  BasCrExd         R
  BasDbExd         R
  BasBalExd        R
  EduCr            R
  EduDb            R
  EduBal           R
  SHeCr            R
  SHeDb            R
  SHeBal           R
  # The PLA register window's run.
  RunId            I
  index TPLA_Run (RunId, PLAId)

table TempTax
  TempId           I
  PrdId            I
  TaxType          T
  TaxRate          R
  PrdGrpId         I

table MR1
  MR1Id            I
  RptId            I
  DocType          T
  DocId            I
  DocDate          D
  DocNo            T
  PartyName        T
  PrdName          T
  PrdId            I
  GrpId            I
  GrpMnId          I
  QtyOp            R
  QtyRct           R
  QtyCns           R
  QtyRet           R
  Rate             R
  Weight           R
  Unit             T
  QtyCls           R

table MR2
  MR2Id            I
  MR1Id            I
  RptId            I
  DocType          T
  DocId            I
  DocDate          D
  DocNo            T
  PartyName        T
  PrdName          T
  PrdId            I
  GrpId            I
  GrpMnId          I
  QtyDsp           R
  QtyCns           R
  QtyRej           R
  QtyRejCns        R
  Rate             R
  Weight           R
  Unit             T
  QtyCls           R
)DECL";
}

}  // namespace hal::schema::detail
