// Declaration of the year data file T<n><y>.sdb. Format: see schema_internal.h.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

// The year data file T<n><y>.sdb: documents, postings, orders, excise registers.
const char* yearDataDeclaration() {
    // SQLite uses an index on an expression only for a query that writes the same expression, so
    // upper(trim(coalesce(DocPref,''))) must match in the index and in the queries. Prefixes ' ab
    // ' and 'AB' both become 'AB', and null becomes '', so with numbers 7, 9 and 12 the series
    // ends at 12. The WidePrefix indexes compare characters with bytes: 'É1' has 2 characters but
    // 3 bytes in UTF-8 and is entered, while 'AB' has 2 of each and is not. WTRate_Day is unique,
    // so a second rate for the same NewId, PrdId and WTDate is refused; a save must replace the
    // first.
    return R"DECL(
table SP key SPId
  SPId             I
  DocId            I    idx
  NewId            I    idx
  OldId            I    idx
  SttsId           T
  LocId            I
  GdnId            I
  CostId           I
  SManId           I
  IdMark1          T50
  IdMark2          T
  DocPref          T
  DocNo            I
  DocDate          D    idx
  Grp1Id           I
  Act1Id           I    idx
  Grp2Id           I
  Act2Id           I
  cntid            I
  CustId           I
  NatRmvId         I
  CatId            I
  DueDays          T
  DcNo             T
  DcDate           D
  PONo             T50
  PODate           D
  DispThrough      T
  DispDocNo        T
  DispDocDate      D
  Destination      T
  TermsDelevary    T
  BillNo           T
  BillDate         D
  DiscRate         R
  DiscVal          R
  STaxType         T
  STaxRate         R
  STaxVal          R
  SurRate          R
  SurVal           R
  TOTRate          R
  TOTVal           R
  AddOthRate       R
  AddOthVal        R
  LessOthRate      R
  LessOthVal       R
  RoundUp          R
  AmtRct           R
  IssDate          D
  IssTime          T
  RemvDate         D
  RemvTime         T
  DocRmk           T
  File1Id          I
  VehNo            T
  LRNo             T
  LRDate           D
  FreightType      T
  FreightVal       R
  TPTName          T
  UpStk            T
  DCGRN            R
  LinkId           I
  UserId           I
  PackChrgRate     R
  PackChrgVal      R
  ExcRate          R
  ExcVal           R
  ETRate           R
  ETVal            R
  TransIns         R
  OctrRate         R    = 0
  OctrVal          R    = 0
  AORate2          R    = 0
  AOVal2           R
  LORate2          R
  LOVal2           R    = 0
  Ext1             T100 = ' '
  Ext2             I    = 0
  Ext3             T50  = ' '
  CustOrderNo      T20
  CustOrderDate    D
  DistKM           R
  TrptMode         T20
  SpExt            T
  SPDisc2Rate      R
  SPDisc2Val       R
  # A number series: the kind's documents under one prefix, trimmed of blanks
  # and upper-cased, with the largest number at the end of the range.
  index SP_Series (NewId, OldId, DocId, upper(trim(coalesce(DocPref,''))), DocNo)
  # The prefixes that SQLite's upper() does not fold alone (letters beyond
  # ASCII), kept apart so that their series are still found at once.
  index SP_WidePrefix (NewId, OldId, DocId, DocNo) where length(DocPref) <> length(cast(DocPref as blob))
  # The newest document of a kind.
  index SP_KindDate (NewId, OldId, DocId, DocDate)
  # A document by kind and number, whatever its company and prefix: what the
  # bill-wise records and the posting checks look a document up by.
  index SP_KindNo (DocId, DocNo)
  # A supplier's bill number among the kind's documents, trimmed of blanks
  # and upper-cased as the check for a bill entered twice compares it.
  index SP_SupplierBill (NewId, OldId, DocId, Act1Id, upper(trim(coalesce(BillNo,''))))

table SPDet key SPDetId
  SPDetId          I
  SPId             I    idx
  SrNo             I
  PrdId            I    idx
  Qty              R
  Qty1             R
  Qty2             R
  Qty3             R
  Qty4             R
  Qty5             R    = 0
  Qty6             R    = 0
  UnitId           I
  Unit2Id          I    = 0
  RetlCode         T
  Rate             R
  MrpRate          R
  Disc1Rate        R
  Disc1Val         R
  Disc2Rate        R
  Disc2Val         R
  ExRate           R
  ExPUnit          R
  EDRate           R    = 0
  EDVal            R    = 0
  ECessRate        R    = 0
  ECessVal         R    = 0
  HECessRate       R    = 0
  HECessVal        R    = 0
  AdlDuty          R
  STax1Rate        R    = 0
  STax1Val         R    = 0
  SGSTRate         R    = 0
  SGSTVal          R    = 0
  IGSTRate         R    = 0
  IGSTVal          R    = 0
  CESSRate         R    = 0
  CESSVal          R    = 0
  PackChrgVal      R    = 0
  PackChrgRate     R    = 0
  PackCharge       R    = 0
  Add1Rate         R    = 0
  Add1Val          R    = 0
  AddCol2          R    = 0
  RgEntNo          T
  RgPgNo           T
  PrdExt3          T
  PrdExt4          T
  PrdExt5          T
  SPDetExt         T20  idx = ''
  PackId           I
  ArtNo            R
  DRemark          T50  = ''
  LnkSPDetId       R    idx = 0
  PrdId2           I    idx = 0
  QtyPrd2          R    = 0
  RatePrd2         R    = 0
  DetDocNo         T30  = ''
  PackcodeNo       I
  PackCode         T20
  MfgDate          D
  ExpDate          D
  ReelNo           T20
  ER1No            R
  ER1Date          D
  Qtylbl           R
  WSRate           R
  PackDate         D
  PGdnId           I
  ExumRate         R
  Disc3Rate        R
  Disc3Val         R
  DiscVal3         R
  EduRate          R
  EduVal           R
  ExVal            R
  InsRate          R
  InsVal           R
  Col1Rate         R
  Col1Val          R
  SubRate          R
  SalesRate        R
  SalRate          R
  LessVal1         R
  STVal            R
  AddVal1          R
  # The year's largest pack-code number, read at each receipt note's save.
  index SPDet_PackcodeNo (PackcodeNo)

table SP1 key SP1Id
  SP1Id            I
  SPId             I    idx
  F1Rate           R
  F1Val            R
  F2Rate           R
  F2Val            R
  F3Rate           R
  F3Val            R
  F4Rate           R
  F4Val            R

table SPTerm key SPTermId
  SPTermId         I
  SPId             I    idx
  TermId           I
  TermVal          T

table SpFldDet key SpFldDetId
  SpFldDetId       I
  SpId             I    idx
  SPFldDocType     T
  spFldId          I
  SpFldVal         T

table SPPrdDet key SPPrdDetId
  SPPrdDetId       I
  SPId             I    idx
  SPDetId          I    idx
  PrdId            I    idx
  PrdDet           M
  SrNo             I

table SPBOCI key SPBOCIId
  SPBOCIId         I
  SPid             I    idx
  NewId            I    idx
  OldId            I    idx
  LocId            I    idx
  DocId            I    idx
  DocPref          T20
  DocNo            I
  ActId            I    idx
  BOCIId           I    idx

table SPDetQty key SpDetQtyId
  SpDetQtyId       I
  SpDetId          I    idx
  Qty1             R
  Qty2             R
  Qty3             R
  Qty4             R
  Qty5             R
  PrdId            I    idx
  Extra            I

table SF1 key SF1Id
  SF1Id            I
  DocPrefix        T
  DocNo            I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  SManId           I
  GdnId            I
  SttsId           T
  DocId            I    idx
  DocDate          D    idx
  PartyId          I
  LinkId           I
  CostId           I    idx = 0
  UserId           I
  SF1Ext           T20  = ''

table SF2 key SF2Id
  SF2Id            I
  SF1Id            I    idx
  SrNo             I
  PrdId            I    idx
  Qty              R
  UnitId           I
  Rate             R
  SF2Ext           T20  = ''
  BatchSize        R    = 0
  BasQty           R
  BasRate          R
  PGdnId           I
  # A product's movements; the date is on the header the key leads to. The
  # quantity rides along so that summing a product's stock reads the index
  # alone, in the same order (product, header, line) as before.
  index SF2_PrdMoves (PrdId, SF1Id, SF2Id, Qty)

table PSF1 key PSF1Id
  PSF1Id           I
  DocPrefix        T
  DocNo            I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  SManId           I
  GdnId            I
  SttsId           T
  DocId            I    idx
  DocDate          D    idx
  PartyId          I
  LinkId           I
  CostId           I    idx = 0
  UserId           I
  PSF1Ext          T20  = ''

table PSF2 key PSF2Id
  PSF2Id           I
  PSF1Id           I    idx
  SrNo             I
  PrdId            I    idx
  Qty              R
  UnitId           I
  Rate             R
  PSF2Ext          T20  = ''
  BatchSize        R    = 0
  index PSF2_PrdId_PSF1Id (PrdId, PSF1Id)

table MdlsDefM key MdlDefMId
  MdlDefMId        I
  MdlId            I
  MdlEntType       T
  MdlFrDate        D
  MdlToDate        D
  MdlFrTrnId       I    idx
  MdlToTrnId       I
  EngnId           I
  EngnDat          T
  EngnEntType      T
  EngnFrTrnId      I    idx
  EngnToTrnId      I

table System key SystemId
  SystemId         I
  ScrType          T2
  ScrId            I    idx
  ScrDocId         I    idx
  DstType          T2
  DstId            I    idx
  DstDocId         I    idx
  SysExt           T50
  # The ties of one document: the document's key and kind.
  index System_Source (ScrId, ScrDocId)

table LnkNew1 key LnkNew1Id
  LnkNew1Id        I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  AgQDefId         I
  DocType          T
  TrnId            I    idx
  SF1Id            I
  DocId            I
  DocPref          T
  DocNo            I
  DocDate          D
  GrpId            I
  ActId            I
  DocAmt           R
  LnkNew1Ext       T
  Carried          I
  UserId           I
  LnkNew1FrDt      D
  LnkNew1ToDt      D

table LnkNew2 key LnkNew2Id
  LnkNew2Id        I
  LnkNew1Id        I    idx
  SrNo             I
  PrdId            I
  Qty              R
  Rate             R
  Amt              R
  LnkNew2Ext       T

table LnkTrn1 key LnkTrn1Id
  LnkTrn1Id        I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  AgQDefId         I
  DocType          T
  TrnId            I    idx
  DocId            I
  DocPref          T
  DocNo            I
  DocDate          D
  GrpId            I
  ActId            I
  DocAmt           R
  LnkTrn1Ext       T
  Carried          I
  UserId           I

table LnkTrn2 key LnkTrn2Id
  LnkTrn2Id        I
  LnkTrn1Id        I    idx
  NewId            I
  OldId            I
  AgQDefId         I
  LocId            I
  DocType          T
  TrnId            I    idx
  SF1Id            I
  DocId            I
  DocPref          T
  DocNo            I
  DocDate          D
  GrpId            I
  ActId            I
  DocAmt           R
  UserId           I
  LnkTrn2Ext       T

table LnkTrn3 key LnkTrn3Id
  LnkTrn3Id        I
  LnkTrn2Id        I    idx
  LnkTrn1Id        I
  SrNo             I
  PrdId            I
  Qty              R
  Rate             R
  Amt              R
  LnkTrn3Ext       T

table OpStk key OpStkId
  OpStkId          I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  GdnId            I
  DocId            I
  SrNo             I
  ActId            I    idx = 0
  PrdId            I    idx
  Qty              R
  UnitId           I
  Rate             R
  RefId            T
  Rmk              T
  PrdExt1          T
  PrdExt2          T
  PrdExt3          T
  PrdExt4          T
  PrdExt5          T
  Qty1             R    = 0
  Qty2             R    = 0
  Qty3             R    = 0
  Qty4             R    = 0
  Qty5             R    = 0
  UnitId1          I    = 0
  UserId           I
  CostId           I
  BasQty           R
  BasRate          R
  TaxType          R
  TaxRate          R
  # A product's opening stock of one company and year.
  index OpStk_PrdYear (PrdId, NewId, OldId)

table OpStkPrty key OpStkPrtyId
  OpStkPrtyId      I
  NewId            I    idx
  OldId            I    idx
  LocId            I    idx
  GdnId            I    idx
  DocId            I    idx
  SrNo             I    idx
  ActId            I    idx
  PrdId            I    idx
  Qty              R
  UnitId           I    idx
  Rate             R
  RefId            I    idx
  Rmk              M
  PrdExt1          T50
  PrdExt2          T50
  PrdExt3          T50
  PrdExt4          T50
  PrdExt5          T50
  UserId           I    idx
  Qty4             R
  UnitId1          I    idx

table OpStkPdn
  PrdId            I
  NewId            I
  OldId            I
  Qty              R

table OpStkPrdNo
  DocId            I
  NewId            I
  OldId            I
  PrdId            I
  Rate             R

table PhysStk
  PrdId            I
  Qty              R
  DocId            I
  DocDate          D
  NewId            I
  OldId            I

table prdHSN
  PrdId            I    idx
  HSNCode          T20  idx

table File1FldDet key File1FldDetId
  File1FldDetId    I
  File1Id          I    idx
  File1FldDocType  T2
  File1FldId       I    idx
  File1FldVal      T100

table AgA1 key AgA1Id
  AgA1Id           I
  NewId            I    idx
  OldId            I    idx
  LocId            I    idx
  DocId            I    idx
  DocPref          T20
  DocNo            I
  DocDate          D
  DueDate          D
  File1Id          I    idx
  GrpId            I    idx
  ActId            I    idx
  ActEffect        T2
  DocAmt           R
  DocRmk           T50
  AgA1Ext          T20
  # The records of one document on one account.
  index AgA1_Doc (DocId, DocNo, ActId)
  # A group's items by due date and key, with every column the group's
  # bill-wise run reads: the run takes them from the index alone, in the
  # order it lists them, without a sort.
  index AgA1_GrpDue (GrpId, DueDate, AgA1Id, NewId, OldId, LocId, DocDate, ActEffect, DocId, ActId, DocAmt, DocNo, DocPref)

table AgA2 key AgA2Id
  AgA2Id           I
  AgA1Id           I    idx
  NewId            I    idx
  OldId            I    idx
  LocId            I    idx
  DocId            I    idx
  DocPref          T20
  DocNo            I
  DocDate          D
  DueDate          D
  File1Id          I    idx
  GrpId            I    idx
  ActId            I    idx
  ActEffect        T2
  DocAmt           R
  AdjAmt           R
  DocRmk           T50
  AgA2Ext          T20
  # The records of one document on one account.
  index AgA2_Doc (DocId, DocNo, ActId)
  # An item's adjustments with their dates and amounts: what is pending of an
  # item as on a date is summed from this index alone, in the order of the
  # adjustments' keys as the item's index gives them (the same sum to the
  # last bit).
  index AgA2_ItemDate (AgA1Id, AgA2Id, DocDate, AdjAmt)

table WTRate key WTRId
  WTRId            I
  NewId            I    idx
  WTDate           D
  PrdId            I    idx
  BalQty           R
  WTRate           R
  # One rate per company, product and day; also the product's days in order.
  unique index WTRate_Day (NewId, PrdId, WTDate)

table TaxDetails
  DocDate          I
  BillNo           I
  Party            I
  ExciseDBas       I
  ExciseDPer       I
  ExciseDVal       I
  ServiceBas       I
  ServicePer       I
  ServiceVal       I
  EcessVal         I
  HseVal           I
  Vat0Bas          I
  Vat4Bas          I
  Vat4Val          I
  Vat12Bas         I
  Vat12Val         I
  VatOthBas        I
  VatOthVal        I
  CSTBas           I
  CSTVal           I
  AddAmt           I
  LessAmt          I
  RoundAmt         I
  NetAmt           I
  BillNoNew        I = 1
  Vat5Bas          I = 1
  Vat5Val          I = 1
  LSTNo            I = 1
  CSTNo            I = 1
  BillDate         I = 1
  Pack             I
  Qty              I
  FreeQty          I
  Unit             I
  Rate             I
  Disc1Rate        I
  Disc1Val         I
  Disc2Rate        I
  Disc2Val         I
  Amt              I
  AddVal           I
  TotTaxVal        I
  FooterAdd        I
  FooterLess       I
  FDisc1Val        I
  FDisc2Val        I
  PrdCode          I
  PrdName          I
  ECessPer         I
  HECessPer        I
  TaxType          I
  TaxPer           I
  TaxVal           I
  AddPer           I
  FDisc1Rate       I
  FDisc2Rate       I
  FooterAddPer     I
  FooterLessPer    I
  FTaxType         I
  FTaxPer          I
  FTaxVal          I
  PackChrgVal      I
  TransRate        I
  TransVal         I
  MFee             I
  Hamali           I
  Levi             I
  TotPack          I
  TotQty           I
  TotFreeQty       I
  AddRate          I
  AddVal1          I
  Tax1             R
  Tax2             R
  Tax3             R
  Tax4             R

table Hundi1 key Hundi1Id
  Hundi1Id         I
  NewId            I    idx
  OldId            I    idx
  LocId            I    idx
  GdnId            I    idx
  DocPref          T20
  DocNo            I
  DocDate          D
  ActId1           I    idx
  ActId2           I    idx

table Hundi2 key Hundi2Id
  Hundi2Id         I
  Hundi1Id         I    idx
  SrNo             I
  DocId            I
  DocPref          T20
  DocNo            I
  DocDate          D
  DocAmt           R
  SPid             I    idx
  PONo             T20
  GRNO             T30
  CENVATNO         T30

table File1 key File1Id
  File1Id          I
  DocId            T
  DocPref          T
  DocNo            I
  NewId            I    idx
  OldId            I    idx
  SttsId           T
  SManId           I
  LocId            I
  DocDate          D    idx
  DocTime          T
  GrpId            I
  ActId            I
  ActEffect        T
  DocAmt           R
  DocRmk           T
  ChqNo            T
  ChqDate          D
  DrawnBank        I
  LnId             I
  LinkId           I
  PaidTo           T100 = ''
  UserId           I
  CostId           I
  File1Ext         T
  # An account's postings as the header's account, by date.
  index File1_ActId_DocDate (ActId, DocDate)
  # A line's header by key with what balances bound it by: company, year, date.
  index File1_Key_Period (File1Id, NewId, OldId, DocDate)
  # A voucher by kind and number.
  index File1_KindNo (DocId, DocNo)
  # The largest number of a prefix in a company's year (the next number of a
  # series numbered across kinds, such as the purchase bill's TDS journal).
  index File1_PrefixNo (DocPref, NewId, OldId, DocNo)

table File2 key File2Id
  File2Id          I
  File1Id          I    idx
  GrpId            I
  ActId            I    idx
  ActEffect        T
  Amt              R
  ChqNo            T
  ChqDate          D
  DrawnBank        I
  DocRmk           T
  ACostId          I
  File2Ext         T
  # An account's postings as a line's account; the date is on the header.
  index File2_ActId_File1Id (ActId, File1Id)
  # The same with the effect and amount, so that a balance reads no line row.
  index File2_ActId_Balance (ActId, File1Id, ActEffect, Amt)

table File3 key File3Id
  File3Id          I
  File2Id          I
  File1Id          I    idx
  PersId           I
  ActEffect        T
  Amt              R
  ChqNo            T
  ChqDate          D
  DrawnBank        I
  File3Ext         T

table File4 key File4Id
  File4Id          I
  File1Id          I    idx
  Note             T
  Nos              R

table OpBal key OpBalId
  OpBalId          I
  NewId            I    idx
  OldId            I    idx
  SttsId           T
  LocId            I
  DocPref          T
  DocNo            I
  DocDate          D
  ActId            I    idx
  OpAmt            R
  OpRmk            T
  UserId           I
  CostId           I
  OpExt            T
  ActGrpId         I    idx = 0

table CommEnt key CommEntId
  CommEntId        I
  Commission       R
  CommDate         D

table SPOrd key SPOrdId
  SPOrdId          I
  DocPref          T
  DocNo            I
  NewId            I    idx
  OldId            I    idx
  LocId            I
  SManId           I
  DocId            I    idx
  DocDate          D
  GrpId            I
  ActId            I
  cntid            I
  CustId           I
  IdMark1          T
  IdMark2          T
  OrdType          T
  EffDate          D
  ETRate           R
  ETVal            R
  DocAmt           R
  DocRmk           T
  SttsId           T
  UserId           I
  OrdIsOpen        T
  Ext1             T100 = ' '
  ChptNo           T30  = ''
  ExcGoodsId       I    = 0
  ExGoodsId        I    = 0    # the update adds this name; the order screens use ExcGoodsId
  OrderNo          T20  = ' '
  OrderDate        D
  STaxType         T
  DiscRate         R
  DiscVal          R
  STaxRate         R
  STaxVal          R
  AddOthRate       R
  AddOthVal        R
  LessOthRate      R
  LessOthVal       R
  RoundUp          R
  LinkId           I
  ExcRate          R    = 0
  ExcVal           R    = 0
  PackChrgRate     R    = 0
  PackChrgVal      R    = 0
  TransIns         R    = 0
  OctrRate         R    = 0
  OctrVal          R    = 0
  AORate2          R    = 0
  AOVal2           R    = 0
  LORate2          R    = 0
  LOVal2           R    = 0
  Ext2             I    = 0
  Ext3             T50  = ' '
  # The order numbers of a kind under one prefix (as SP_Series and
  # SP_WidePrefix of documents), and the newest order of a kind.
  index SPOrd_Series (NewId, OldId, DocId, upper(trim(coalesce(DocPref,''))), DocNo)
  index SPOrd_WidePrefix (NewId, OldId, DocId, DocNo) where length(DocPref) <> length(cast(DocPref as blob))
  index SPOrd_KindDate (NewId, OldId, DocId, DocDate)

table SPOrdDet key SPOrdDetId
  SPOrdDetId       I
  SPOrdId          I    idx
  SrNo             I
  PrdId            I    idx
  Qty              R
  UnitId           I
  Rate             R
  Disc1Rate        R
  Disc1Val         R
  Disc2Rate        R
  Disc2Val         R
  EDRate           R
  EDVal            R
  STax1Rate        R
  STax1Val         R
  PrdExt3          T
  RgEntNo          T
  RgPgNo           T
  DRemark          T50  = ''
  Qty1             R
  PrdAmt           R
  Add1Rate         R    = 0
  Add1Val          R
  ExRate           R
  ExPUnit          R
  PackChrgRate     R    = 0
  PackChrgVal      R    = 0
  HECessRate       R    = 0
  HECessVal        R    = 0
  Qty3             R
  LessVal1         R
  STVal            R
  AddVal1          R

table SPOrdTerm key SPOrdTermId
  SPOrdTermId      I
  SPOrdId          I
  TermId           I
  TermVal          T

table SPOrdSch key SPOrdSchId
  SPOrdSchId       I
  SchPref          T
  SchNo            I
  SPOrdId          I
  DocId            I
  SchDate          D
  SchFrDt          D
  SchToDt          D
  SchRmk           T
  SchExt           T

table SPOrdSchD key SPOrdSchDId
  SPOrdSchDId      I
  SPOrdSchId       I
  SrNo             I
  DetPrdId         I
  SchType          T
  PrdQty           R
  PrdRate          R
  PrdDRmk          T
  PrdDExt          T

table PrdSch key PrdSchId
  PrdSchId         I
  SPOrdSchDId      I
  SPOrdSchId       I
  SchPrdId         I
  SchMonth         I
  SchFrDt          D
  SchToDt          D
  SchQty           R
  PrdSchRmk        T

table PrdEnt key PrdEntId
  PrdEntId         I
  PrdId            I
  RgEntNo          T
  RgPgNo           T
  PrdExt3          T
  PrdExt4          T
  PrdExt5          T35
  MOut             I
  WID              I
  EDT              D
  MDT              D
  LocIdD           I
  LocIdS           I
  LocId            I
  # An entry by product, entry and page number, trimmed of blanks and
  # upper-cased as the purchase voucher's save finds it again.
  index PrdEnt_Entry (PrdId, upper(trim(coalesce(RgEntNo,''))), upper(trim(coalesce(RgPgNo,''))))

table PrdEntDet key PrdEntDetId
  PrdEntDetId      I
  PrdEntId         I
  DocId            I
  SPId             I    idx
  SPDetId          I
  SF1Id            I
  SF2Id            I
  DocDate          D
  DocPref          T
  DocNo            I
  PrdQty           R
  UnitId           I
  PrdRate          R
  BasQty           R
  BasRate          R
  Qty1             R
  Qty2             R
  Qty3             R
  Rate1            R
  Rate2            R
  MRPRate          R
  CostId           R
  UserId           R
  Ext              T50
  ExumRate         R
  SalRate          R
  # The movements of a register entry by kind: the sales that drew on it,
  # which a purchase voucher's delete looks for.
  index PrdEntDet_EntryKind (PrdEntId, DocId)

table EX1 key Ex1Id
  Ex1Id            I
  NewId            I
  OldId            I
  LocId            I
  CostId           I
  DocType          T
  ExSrNo           I
  ExDocId          I
  ExTrnId          I
  ExDocPref        T
  ExDocNo          I
  ExDocDate        D
  ExActId          I
  ExPrdId          I
  ExQty            R
  ExUnitId         I
  Rate             R
  AssVal           R
  ExRate           R
  ExAmt            R
  ETRate           R
  ETAmt            R
  HERate           R    = 0
  HEAmt            R    = 0
  IsPay            T
  ExExt            T
  FrDocPref        T
  FrDocNo          I
  ToDocPref        T
  ToDocNo          I
  FrDate           D
  ToDate           D
  # A document's excise rows.
  index EX1_Document (ExTrnId, ExDocId)
  # The largest excise serial number of a kind.
  index EX1_KindSrNo (ExDocId, ExSrNo)

table PLA key PLAId
  PLAId            I
  NewId            I
  OldId            I
  LocId            I
  CostId           I
  PLASrNo          I
  PLADate          D
  DocType          T
  CrAmtEX          R
  CrAmtET          R
  CrAmtHe          R
  DrAmtEX          R
  DrAmtET          R
  DrAmtHe          R
  File1Id          I
  Ex1Id            I
  FrDocPref        T
  ToDocPref        T
  FrDocNo          I
  ToDocNo          I
  FrDate           D
  ToDate           D
  # The row of a challan, of a debit entry, and the largest serial.
  index PLA_File1Id (File1Id)
  index PLA_Ex1Id (Ex1Id)
  index PLA_PLASrNo (PLASrNo)

table EXOpBal key ExOpBalId
  ExOpBalId        I
  NewId            I
  OldId            I
  LocId            I
  CostId           I
  OpDate           D
  ExAmt            R
  ETAmt            R
  HECessAmt        R    = 0

table ER1
  ER1Id            I
  FrDate           D
  ToDate           D
  ChptHdNo         T20
  Unit             T10
  TotQty           R
  TotAssVal        R
  ExRate           R
  ExVal            R
  ETRate           R
  ETVal            R
  HERate           R    = 0
  HEAmt            R    = 0

table RGAgnst key RgAgnstId
  RgAgnstId        I
  NewId            I
  OldId            I
  RGEntNo          T
  PrdId            I
  FinYrsId         I
  Qty              R
  SPId             I

table RGAgnstD
  RGAgnstId        I
  Qty              R
  SPId             I

table SPOA key SPOAId
  SPOAId           I
  SPOrdId          I
  DocId            I
  AmdPref          T
  AmdNo            I
  AmdDate          D

table SPOAD
  SPOAId           I

table SPOATerm
  SPOAId           I
  TermId           I
  TermVal          T

table Book1 key Book1Id
  Book1Id          I
  NewId            I
  OldId            I
  ActId            I

table Book2
  Book1Id          I
  PrdId            I

table SPDetExt
  SPId             I
  SPDetId          I
  SPDetFldName     T
  SPDetFldVal      T

table Trn1 key Trn1Id
  Trn1Id           I
  TrnCode          I
  DocNo            I
  BillNoId         I
  SttsId           I
  NewId            I
  OldId            I
  DocDate          D
  DocAmt           R
  ActDrId          I    idx
  ActCrId          I    idx
  index Trn1_Bill (TrnCode, SttsId, BillNoId, DocNo)

table Trn1Det key Trn1DetId
  Trn1DetId        I
  Trn1Id           I    idx
  PrdId            I    idx
  PrdWt            R
  PrdNWt           R
  PrdPcs           R

table Trn4 key Trn4Id
  Trn4Id           I
  PrdId            I    idx
  NewId            I
  SttsId           I
  PrdGWt           R
  PrdNWt           R
  PrdPcs           R

table ActOpBal key OpBalId
  OpBalId          I
  NewId            I
  OldId            I
  SttsId           I
  OpAmt            R

table ActOBDet key ActOBDetId
  ActOBDetId       I
  OpBalId          I    idx
  ActId            I    idx
)DECL";
}

}  // namespace hal::schema::detail
