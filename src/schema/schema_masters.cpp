// Declaration of the company masters file M<n>.sdb. Format: see schema_internal.h.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

// The company masters file M<n>.sdb. ExGood and DocValid live here.
const char* mastersDeclaration() {
    // mastersSeeds fills ActGrpMst, ActMst and NoteMst by column name, so renames must be made in
    // both places. Columns it leaves out take their declared default: GSTStateCode becomes '',
    // ActReserve, without one, Null. ActDet shares the key ActId with ActMst, giving at most one
    // detail row per account. Some defaults are a blank, not an empty text (BOM1Ext2 = ' '), so
    // trim before testing for empty. In PrtyWRate_PrdDate the column order matters: PrdId is
    // fixed, RateDate bounded, and PrtyWRateId settles ties, so of entries 5 and 9 on one date 9
    // comes last.
    return R"DECL(
table PrdGrpMn key PrdGrpMnId
  PrdGrpMnId       I
  NewId            I
  PrdGrpMnName     T200
  PrdGrpMnCode     T
  PrdGrpMnRmk      T

table PrdGrpMst key PrdGrpId
  PrdGrpId         I
  NewId            I
  PrdGrpMnId       I
  PrdGrpName       T200
  PrdGrpCode       T20
  PrdGrpRmk        T50

table PrdMst key PrdId
  PrdId            I
  NewId            I    idx
  PrdName          T200
  PrdSpec          T
  Prdtype          T
  PrdCode          T20
  PrdGrpId         I    idx
  PrdUnit1Id       I
  PrdTerifCls      T25
  PrdMinLevel      R
  PrdMaxLevel      R
  PrdReOrd         R
  PrdIdMark        T25
  PrdNoCtrl        T
  PrdChaptHead     T25
  PrdExt1          T
  PrdExt2          T
  PrdId1           I
  PrdId2           I
  PrdId3           I
  PrdId4           I
  PrdId5           I
  Unit2Id          I    = 0
  UnitConv         R    = 0
  PrdSpec2         M    = '0'
  UserId           I
  PrdCatId         I

table PrdMst1 key PrdId1
  PrdId1           I
  NewId            I
  PrdName1         T40

table PrdMst2 key PrdId2
  PrdId2           I
  NewId            I
  PrdName2         T40

table PrdMst3 key PrdId3
  PrdId3           I
  NewId            I
  PrdName3         T40

table PrdMst4 key PrdId4
  PrdId4           I
  NewId            I
  PrdName4         T40

table PrdMst5 key PrdId5
  PrdId5           I
  NewId            I
  PrdName5         T40

table PrdCaption key PrdCapId
  PrdCapId         I
  NewId            I
  OldId            I
  Cap1             T
  Cap2             T
  Cap3             T
  Cap4             T
  Cap5             T

table PrdFld key PrdFldId
  PrdFldId         I
  NewId            I
  PrdFldName       T
  PrdFldValId      I

table PrdDetFld key PrdDetFldId
  PrdDetFldId      I
  PrdId            I
  PrdFldId         I
  PrdFldVal        T

table PrdFldValMst key PrdFldValId
  PrdFldValId      I
  PrdFldId         I
  PrdFldVal        T

table PrdSource key PrdSourceId
  PrdSourceId      I
  PrdId            I
  ActId            I
  PrdSourceDt      D
  SupplCode        T

table PrdPack key PrdPackId
  PrdPackId        I
  NewId            I
  PrdPackDate      D
  PrdId            I    idx
  TypeId           I    idx
  PackQty          R
  PrdPackExt       T50

table PrtyWRate key PrtyWRateId
  PrtyWRateId      I
  NewId            I
  PrdId            I
  RateType         T
  RateDate         D
  ActId            I
  PurRate          R
  SalRate          R
  MRP              R
  AbatmentRate     R
  TaxType          I
  TaxRate          R
  SGSTRate         R
  IGSTRate         R
  CESSRate         R
  RateA            R
  RateB            R
  RateC            R
  RateD            R
  RateE            R
  DiscRateA        R
  DiscRateB        R
  DiscRateC        R
  DiscRateD        R
  DiscRate         R
  MarkRate         R
  WSMethod         T
  WSRate           R
  WSQty            R
  DefType          T
  # A product's entries, newest last, for the look-ups up to a date.
  index PrtyWRate_PrdDate (PrdId, RateDate, PrtyWRateId)

table PrdTax key PrdTaxId
  PrdTaxId         I
  NewId            I
  LocId            I
  PrdId            I
  PrdTaxDate       D
  TaxId            I
  PrdTaxRate       R
  PrdTaxVal        R
  PrdTaxExt        T

table UnitMst key UnitId
  UnitId           I
  UnitName         T
  UnitsName        T
  GSTUQC           T30
  Unit2Id          I
  UnitConv         R
  MOut             T
  WID              I
  EDT              D
  MDT              D
  LocIdD           R
  LocIdS           R
  LocId            I
  UnitIdOL         R

table PackMst key TypeId
  TypeId           I
  PackType         T

table TermMst key TermId
  TermId           I
  TermName         T

# Sales targets of an account or account group for a period, optionally of
# one product, product group or main group.
table Target key TargetId
  TargetId         I
  FrDt             D
  ToDt             D
  TrgtVal          R
  ActId            I
  ActGrpId         I
  PrdId            I
  PrdGrpId         I
  PrdGrpMnId       I

table SPFldMst key SPFldId
  SPFldId          I
  SpFldNewId       I
  SPFldDocType     T
  SpFldDocId       I
  SPFldName        T50
  SpFldValid       T

table BOM1 key BOM1Id
  BOM1Id           I
  NewId            I
  LocId            I    = 0
  DocPref          T20
  DocNo            I
  DocDate          D
  OPPrdId          I
  OpQty            R
  OPUnitId         I
  Remark           T
  OPQty1           R    = 0
  OPQty2           R    = 0
  OPQty3           R    = 0
  OPQty4           R    = 0
  OPQty5           R    = 0
  BOM1Ext1         R    = 0
  BOM1Ext2         T50  = ' '
  BOM1Ext3         T50  = ' '
  OPUnit2Id        I    = 0
  # A product's bills by date, for the bill of a product on a date.
  index BOM1_PrdDate (OPPrdId, DocDate, BOM1Id)

table BOM2 key BOM2Id
  BOM2Id           I
  BOM1Id           I    idx
  SrNo             I
  IPPrdId          I
  IPQty            R
  IPUnitId         I
  Rate             R
  IPQty1           R    = 0
  IPQty2           R    = 0
  IPQty3           R    = 0
  IPQty4           R    = 0
  IPQty5           R    = 0
  BOM2Ext1         R    = 0
  BOM2Ext2         T50  = ' '
  Unit2Id          I    = 0

table BOM3 key BOM3Id
  BOM3Id           I
  BOM1Id           I    idx
  SrNo             I
  BPPrdId          I    idx
  BPQty            I
  BPUnitId         I    idx
  Rate             R
  BPQty1           R
  BPQty2           R
  BPQty3           R
  BPQty4           R
  BPQty5           R
  BOM3Ext1         R
  BOM3Ext2         T50
  BPUnit2Id        I    idx

table File1FldMst key File1FldId
  File1FldId       I
  File1FldNewId    I    idx
  File1FldDocType  T2
  File1FldDocId    I    idx
  File1FldName     T20
  File1FldValid    T2   idx

table ActLimit key ActLimitId
  ActLimitId       I
  NewId            I    idx
  ActLimitDr       R
  ActLimitDays     I
  ActLimitExt1     R
  ActLimitExt2     T50
  ActId            I    idx

table ActExt key ActExtId
  ActExtId         I
  ActId            I    idx
  CapShare         R
  Message          T100
  ActExtExt1       R
  ActExtExt2       R
  ActExtExt3       T50
  ActExtExt4       T50

table DeptMst key DeptId
  DeptId           I
  NewId            I    idx
  LocId            I    idx
  DeptCode         T20  idx
  DeptName         T100
  DeptExt1         T50
  DeptExt2         T50

table BOCI key BOCIId
  BOCIId           I
  ActId            I    idx
  CountryName      T100
  BankName         T200
  StateName        T100
  CityName         T100
  SWIFTCode        T50
  ACNo             T50
  IBANNo           T50
  ACName           T200
  ACSwiftCode      T50
  ChipsABANo       T30
  FedwireABANo     T30
  ChipsUIDNo       T30

table BankSet key BankSetId
  BankSetId        I
  ActId            I    idx
  BOCIId           I    idx
  PrintSet         T50

table AutoIsue1 key AI1Id
  AI1Id            I
  NewId            I    idx
  LocId            I    idx
  DocPref          T20
  DocNo            I
  DocDate          D
  IsuPrdId         I    idx
  IsuQty           R
  IsuUnitId        I    idx
  Remark           T100
  IsuQty1          R
  IsuQty2          R
  IsuQty3          R
  IsuQty4          R
  IsuQty5          R
  AI1Ext1          R
  AI1Ext2          T50
  AI1Ext3          T50
  AIUnit2Id        I    idx

table AutoIsue2 key AI2Id
  AI2Id            I
  AI1Id            I    idx
  SrNo             I
  AI2PrdId         I    idx
  AI2Qty           R
  AI2UnitId        I    idx
  Rate             R
  AI2Qty1          R
  AI2Qty2          R
  AI2Qty3          R
  AI2Qty4          R
  AI2Qty5          R
  AI2Ext1          R
  AI2Ext2          T50
  AI2Unit2Id       I    idx

table PrtyWEx key PrtyWExId
  PrtyWExId        I
  NewId            I    idx
  LocId            I    idx
  DefDate          D
  ActId            I    idx
  MRPPer           R

table ActGrpMst key ActGrpId
  ActGrpId         I
  NewId            I
  OldId            I
  ActGrpCode       T
  ActGrpName       T
  ActGrpType       T4
  ActGrpExt        T50  = ' '

table ActMst key ActId
  ActId            I
  NewId            I    idx
  OldId            I
  ActName          T50
  ActType          T
  ActGrpId         I    idx
  ActUsrCode1      T15
  ActUsrCode2      I
  Mstts            I
  GSTStateCode     T5   = ''
  GSTStateName     T30  = ''
  PANNo            T20  = ''
  ActReserve       R

table ActDet key ActId
  ActId            I
  MName            T
  MSirName         T
  MAdd1            T50
  MAdd2            T50
  MAdd3            T100
  MCity            T50
  MPin             T10
  MState           T50
  MCountry         T50
  MCityId          I
  MStateId         I
  MCountryId       I
  MPhoneR          T30
  MPhoneO          T30
  MPhoneO1         T
  MPhoneO2         T
  MPhoneO3         T
  MPhoneO4         T
  MFax             T
  MWLL             T
  MMobile          T15
  MEmail           T50
  MURL             T50
  CSTNo            T50
  BSTNo            T50
  ExRegNo          T50
  EccNo            T20
  ExRng            T100
  ExDiv            T100
  ExCom            T100
  LBTNo            T30
  GSTIN            T30
  CityCode         T30
  MType            I
  StateCode        T30

table AgQDef key AgQDefId
  AgQDefId         I
  NewID            I
  LinkName         T
  DocType1         T
  DocId1           I
  DocType2         T
  DocId2           I
  LinkBase         I
  BaseEdit         I
  NextValid        I
  AgQDefExt1       T100 = ' '
  AgQDefExt2       T100 = ' '

table ExGood key ExGoodId
  ExGoodId         I
  ExGoodName       T

table NoteMst
  Note             T

table DocValid
  NewId            I
  DocType          T
  DocId            I
  DocValid         T
  DocNote          T

table ActDef1
  NewId            I
  SupActId         I
  ByDnActId        I

table ActDef2
  NewId            I
  CrdActId1        I
  CrdActId2        I

table MsgMst
  NewId            I

table PrdDet key PrdDetId
  PrdDetId I

table PrdSetMst key PrdSetMstId
  PrdSetMstId I

table PrdSetDet key PrdSetDetId
  PrdSetDetId I

table CountryMst key CountryId
  CountryId        I
  CountryCode      T
  CountryName      T

table StateMst key StateId
  StateId          I
  StateCode        T
  StateName        T
  CountryId        I

table CityMst key CityId
  CityId           I
  CityCode         T
  CityName         T
  StateId          I

table LocMst key LocId
  LocId            I
  NewId            I
  LocCode          T
  LocName          T
  LocRmk           T
  LocAdd1          T
  LocAdd2          T
  LocAdd3          T
  LocPin           T
  LocPhone1        T
  LocPhone2        T
  LocFax           T
  LocEmail         T
  LocHead1         T
  LocHead2         T
  LocCityId        I
  LocStateId       I
  LocCountryId     I

table StoreMst key StoreId
  StoreId          I
  NewId            I
  StoreCode        T
  StoreName        T
  StoreRmk         T
  LocId            I

table GdnMst key GdnId
  GdnId            I
  NewId            I
  GdnCode          T
  GdnName          T
  GdnRmk           T
  LocId            I

table CostMst key CostId
  CostId           I
  NewId            I
  CostCode         T
  CostName         T
  CostRmk          T
  CostExt          T
  UserId           I
  LocId            I

table CngeeCat key CatId
  CatId            I
  Category         T

table NatRmvMst key NatRmvId
  NatRmvId         I
  NatOfRmv         T

table TblNo
  TrnCode          I
  StDate           D
  BillNoId         I

table PrdCat key PrdCatId
  PrdCatId         I

table PrdGrp key PrdGrpId
  PrdGrpId         I
)DECL";
}

}  // namespace hal::schema::detail
