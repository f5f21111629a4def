// The catalogue rows that ship with the program: document kinds, the entry
// screens and menu keys a company can choose from, print formats, GST states
// and unit codes, product types and tax names.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

namespace {

// Builds the column and key lists that catalogueSeeds passes on with each table. The result keeps
// the order and the number of entries of the list: {"TaxId", "TaxName"} gives a list of two with
// TaxId first, and a repeated name would appear twice. The order matters for the column lists,
// because they run in step with the fields between the bars of the seed texts. An empty list gives
// an empty QStringList. The names are plain text to the compiler, so a misspelt column is not
// caught at build time.
QStringList names(std::initializer_list<const char*> list) {
    // Starts empty and grows by one entry per name, so position n of the result is position n of
    // the braces at the call. Nothing is sorted or dropped on the way.
    QStringList out;
    // No length is passed, so each entry must be a zero-terminated string; the literals in the
    // calls below are. Decoding makes a QString with its own copy of the characters, so the list
    // stays valid after the temporary array behind the initializer_list is gone at the end of the
    // calling expression. The names used here are plain ASCII, which UTF-8 leaves as it is, but
    // stating the encoding keeps the result independent of the machine's locale.
    for (const char* n : list) out.append(QString::fromUtf8(n));
    // Handed back by value, so every call yields a separate list; the column list and the key list
    // of one table share nothing that a later change to one could alter in the other.
    return out;
}

// DocId|ERPDocType|DocName|DocType|DocStkType|ERPMdlName|MdlId
// Orders and schedules share kind numbers with documents: one row per family.
const char* kDocIdDef = R"(1|2|Sales Order||OUT|Orders|19
2|2|Purchase Order||IN|Orders|19
5|2|Buying Requisition||IN|Orders|19
1|3|Sales Order Schedule||OUT|Schedules|19
2|3|Purchase Order Shedule||IN|Schedules|19
1|1|Purchase voucher|PURC|IN|Purchase|19
2|1|Sales Invoice|SALE|OUT|Sales|19
77|1|Quotation|||Sales|19
125|1|MRN Consupmtion|MRNS|IN|Receipt|19
126|1|MRN Process & Return|MRNS|IN|Receipt|19
127|1|MRN Resale|MRNS|IN|Receipt|19
166|1|GRN - Vendor Return|MRNS|IN|Receipt|19
167|1|GRN - On Loan|MRNS|IN|Receipt|19
168|1|GRN - Sales Return|MRNS|IN|Receipt|19
169|1|GRN - Non-Master|MRNS|IN|Receipt|19
172|1|GRN for Process |MRNS|IN|Receipt|19
199|1|GRN - Rejection|MRNS|IN|Receipt|19
128|1|DC Sale|DLCH|OUT|Dispatch|19
130|1|DC Processing|DLCH|OUT|Dispatch|19
131|1|DC Resale|DLCH|OUT|Dispatch|19
152|1|LRGDN|DLCH|OUT|Dispatch|19
156|1|RGDN|DLCH|OUT|Dispatch|19
157|1|CGDN|DLCH|OUT|Dispatch|19
158|1|Returnable GDN|DLCH|OUT|Dispatch|19
159|1|On Loan GDN|DLCH|OUT|Dispatch|19
164|1|DC 164|DLCH|OUT|Dispatch|19
173|1|GDN process return|DLCH|OUT|Dispatch|19
209|1|Issue To Departments|ISSU|OUT|Dispatch|19
219|1|Opening stock with vendor|DLCH||Dispatch|19
161|1|Sales|SALE|OUT|Sales|19
165|1|Sales 165|SALE|OUT|Sales|19
228|1|Sales Invoice labour charges|SALE|OUT|Sales|19
259|1|Sales invoice Commercial|SALE||Sales|19
221|1|Proforma Invoice|SALE||Sales|19
170|1|Purchase Voucher|PURC|IN|Purchase|19
179|1|Issue To Production|IPRD|OUT|Production|19
180|1|Receive From Production|RPRD|IN|Production|19
181|1|Issue To Production with BOM |IPRD|OUT|Production|19
182|1|Receive From Production with BOM |RPRD|IN|Production|19
82|1|Shortage of Stock|SHST|OUT|Stock|19
83|1|Excess Of Stock|EXST|IN|Stock|19
85|1|Opening Stock|||Stock|19
62|1|Cash Deposit|CSDP||Accounts|2
63|1|Cash Withdrawal|CSWT||Accounts|2
67|1|Receipt Voucher (VQ)|RVVQ||Accounts|2
68|1|Payment Voucher (VQ)|PVVQ||Accounts|2
69|1|Journal Voucher (VQ)|JVVQ||Accounts|2
70|1|Debit Note (VQ)|DNVQ||Accounts|2
71|1|Credit Note (VQ)|CNVQ||Accounts|2
15|1|Receipt Voucher|RCPT||Accounts|2
16|1|Payment Voucher|PMNT||Accounts|2
64|1|Journal Voucher|JRVH||Accounts|2
65|1|Debit Note|DRNT||Accounts|2
66|1|Credit Note|CRNT||Accounts|2)";

// MenuListId|MenuName|MenuUsrName|DocType|ProdId: the menu keys whose entry
// screen a company chooses.
const char* kMenuList = R"(1|mnuSal1|Sales Invoice|SINV|19
2|mnuPur1|Purchase Bill|PINV|19
3|mnuPurOrd1|Purchase Order|PORD|19)";

// FormListId|DocId|FormName|FormUsrName|FormDesc|DocType. The first rows are
// the entry screens offered for the menu keys above (same DocType); every
// row is a document offered on the print format screen.
const char* kFormList =
    R"(5|165|frmSales165|Sales Invoice Excise|Sales invoice with excise duty and cess|SINV
6|161|frmSales161|Sales Invoice|Sales invoice without excise duty|SINV
15|170|frmPur170EX|Purchase Voucher|Purchase bill with excise duty|PINV
16|2|frmPO|Purchase Order|Purchase order to a supplier|PORD
4|77|frmQuatation|Quotation|Quotation to a customer|QUOT
17|1|frmSO|Sales Order|Sales order of a customer|SORD
23|5|frmSO|Buying Requisition|Buying requisition|BREQ
18|228|frmSales228|Sales Invoice labour charges|Sales invoice for labour charges|SALE
19|221|frmSales221|Proforma Invoice|Proforma invoice|SALE
20|259|frmSales259|Sales invoice Commercial|Commercial sales invoice|SALE
21|2|FrmSales|Sales Invoice excise(Dealers)|Excise trading sales invoice|SALE
25|1|FrmPurchase|Purchase voucher excise|Excise trading purchase voucher|PURC
26|130|frmGDN130|GDN For process|Dispatch note for processing|DLCH
27|128|frmGDN128|GDN - Sales|Dispatch note for sales|DLCH
28|158|frmGDN158|GDN - Returnable|Returnable dispatch note|DLCH
29|125|frmGRN125|GRN - Non Returnable|Goods received note|MRNS
30|172|frmGRN172|GRN - For Process|Goods received for processing|MRNS
31|126|frmGRN126|GRN - Process Return|Goods returned after processing|MRNS
32|179|frmIssPrd|Issue to production|Issue to production|IPRD
33|180|frmRecPrd|Receive from production|Receipt from production|RPRD
34|82|frmShortStk|Shortage of Stock|Shortage of stock|SHST
35|83|frmExcessStk|Excess Of Stock|Excess of stock|EXST
36|85|frmOpStk|Opening Stock|Opening stock|OPST
8|67|frmRctVQ|Rceipt Voucher|Receipt voucher|RVVQ
9|68|frmPayVQ|Payment Voucher|Payment voucher|PVVQ
10|62|frmCashDep|Cash Deposit|Cash deposit in bank|CSDP
11|63|frmCashWi|Cash Withdrawal|Cash withdrawal from bank|CSWT
12|69|frmJVVQ|JV|Journal voucher|JVVQ
13|70|frmJVDbtVQ|Debit Note|Debit note|DNVQ
14|71|frmJVCrdVQ|Credit Note|Credit note|CNVQ
40|199|frmGRN199|GRN - Non Returnable (Other)|Goods received note, second series|MRNS
41|127|frmGRN127|GRN - Resale|Goods received for resale|MRNS
42|209|frmGDN209|GDN - Sales (Other)|Dispatch note for sales, second series|DLCH
43|219|frmGDN219|GDN For process (Other)|Dispatch note for processing, second series|DLCH
44|131|frmGDN131|GDN - Resale|Dispatch note for resale|DLCH
45|152|frmGDN152|GDN - Line Rejection|Goods returned as line rejection|DLCH
46|156|frmGDN156|GDN - Rejection|Rejected goods returned|DLCH
47|157|frmGDN157|GDN - Chargeable|Chargeable dispatch note|DLCH
48|159|frmGDN159|GDN - On Loan|Goods sent on loan|DLCH
49|166|frmGRN166|GRN - Vendor|Goods received from a vendor|MRNS
50|167|frmGRN167|GRN - On Loan|Goods received on loan|MRNS
51|168|frmGRN168|GRN - Sales Return|Goods returned by a customer|MRNS
52|169|frmGRN169|GRN - Non Moving|Goods received outside the masters|MRNS
53|173|frmGDN173|GDN - Purchase Return|Goods returned to a supplier|DLCH
54|181|frmIsuPdnBOM181|Issue to production (BOM)|Issue to production by bill of material|IPRD
55|182|frmIsuPdnBOM182|Receive from production (BOM)|Receipt from production by bill of material|RPRD)";

// FrmtListId|DocId|DocName|WinText|FrmtName|FrmtUsrName|FrmtDesc. W: report
// template; T: text layout number.
const char* kFrmtList =
    R"(200|165|Sales Invoice Excise|W|RptSalInv.rpt|Sales Invoice|Sales invoice with bank details
201|165|Sales Invoice Excise|W|RptSalCom1.rpt|Sales Invoice (Commercial 1)|Commercial invoice
202|165|Sales Invoice Excise|W|RptSalCom2.rpt|Sales Invoice (Commercial 2)|Commercial invoice, second style
203|165|Sales Invoice Excise|W|RptSalEx2.rpt|Excise Invoice 2|Excise invoice
204|165|Sales Invoice Excise|W|RptSalEx3.rpt|Excise Invoice 3|Excise invoice with bank details
205|165|Sales Invoice Excise|W|RptSalEx4.rpt|Export Invoice 4|Export invoice with shipping fields
206|165|Sales Invoice Excise|W|RptSalEx5.rpt|Export Invoice 5|Export invoice with shipping fields
207|165|Sales Invoice Excise|W|RptSalEx6.rpt|Export Invoice 6|Export invoice with shipping fields
208|165|Sales Invoice Excise|W|RptSalEx7.rpt|Export Invoice 7|Export invoice with shipping fields
209|165|Sales Invoice Excise|T|56|Excise Invoice (Text)|Excise invoice with duty and tax totals
210|165|Sales Invoice Excise|T|57|Labour Charges Invoice (Text)|Labour charges only
211|165|Sales Invoice Excise|T|66|Tax Invoice (Text)|Tax invoice page by page
212|161|Sales Invoice|W|RptSalCom1.rpt|Sales Invoice|Sales invoice
213|161|Sales Invoice|T|66|Tax Invoice (Text)|Tax invoice page by page
214|228|Sales Invoice labour charges|W|RptSalCom1.rpt|Sales Invoice|Sales invoice
215|228|Sales Invoice labour charges|T|57|Labour Charges Invoice (Text)|Labour charges only
216|221|Proforma Invoice|W|RptSalCom1.rpt|Proforma Invoice|Proforma invoice
217|259|Sales invoice Commercial|W|RptSalCom2.rpt|Commercial Invoice|Commercial invoice
218|2|Sales Invoice excise(Dealers)|W|RPTEXTRDKV.RPT|Excise Trading Invoice|Sales invoice passing on duty of a purchase
239|170|Purchase Invoice|W|RptPurInv.rpt|Purchase Invoice|Purchase invoice
4|77|Quotation|W|RptQuatationSR.rpt|Quotation|Quotation
219|77|Quotation|W|RPTQTNNEW.RPT|Quotation (New)|Quotation
220|77|Quotation|W|RPTQTN3PART.RPT|Quotation (3 Part)|Quotation in three parts
221|77|Quotation|W|RPTQUOTVOK.RPT|Quotation (VOK)|Quotation
222|1|Sales Order|W|rptSO.rpt|Sales Order|Sales order
223|2|Purchase Order|W|rptPO.rpt|Purchase Order|Purchase order
101|5|Buying Requisition|W|RptSLStdVatPrd8X6.rpt|Buying Requisition|Buying requisition
224|130|GDN For process|T|62|Dispatch Note for Process (Text)|Dispatch note for process
225|130|GDN For process|T|64|Process Challan (Text)|Process challan
226|130|GDN For process|T|58|Job-work Challan (Text)|Challan under rule 4(5)(a)
71|67|Rceipt Voucher|W|RptRctVchrVQ.rpt|Receipt Voucher|Receipt voucher
227|67|Rceipt Voucher|T|8|Receipt Voucher 8x6 (Text)|Voucher on 8x6 stationery
228|67|Rceipt Voucher|T|9|Receipt Voucher 5x6 (Text)|Voucher on 5x6 stationery
72|68|Payment Voucher|W|RptPayVchrVQ.rpt|Payment Voucher|Payment voucher
229|68|Payment Voucher|T|8|Payment Voucher 8x6 (Text)|Voucher on 8x6 stationery
230|68|Payment Voucher|T|9|Payment Voucher 5x6 (Text)|Voucher on 5x6 stationery
73|69|JV|W|RptJVVQ.rpt|Journal Voucher|Journal voucher
231|69|JV|T|8|Journal Voucher 8x6 (Text)|Voucher on 8x6 stationery
232|69|JV|T|9|Journal Voucher 5x6 (Text)|Voucher on 5x6 stationery
74|70|Debit Note|W|RptDrNoteVQ.rpt|Debit Note|Debit note
233|70|Debit Note|T|8|Debit Note 8x6 (Text)|Voucher on 8x6 stationery
234|70|Debit Note|T|9|Debit Note 5x6 (Text)|Voucher on 5x6 stationery
75|71|Credit Note|W|RptCrNoteVQ.rpt|Credit Note|Credit note
235|71|Credit Note|T|8|Credit Note 8x6 (Text)|Voucher on 8x6 stationery
236|71|Credit Note|T|9|Credit Note 5x6 (Text)|Voucher on 5x6 stationery
76|62|Cash Deposit|W|RptCashDep.rpt|Cash Deposit|Cash deposit in bank
237|62|Cash Deposit|T|8|Cash Deposit 8x6 (Text)|Voucher on 8x6 stationery
100|63|Cash Withdrawal|W|RptCashWi.rpt|Cash Withdrawal|Cash withdrawal from bank
238|63|Cash Withdrawal|T|8|Cash Withdrawal 8x6 (Text)|Voucher on 8x6 stationery
95|7|Sales Bill|W|RptSALStdVatPrd.rpt|Sales Bill|Older sales bill
1|10|Delivery Challan|W|RptDCBill.rpt|Delivery Challan|Older delivery challan
3|11|Sales Return|W|RptSlsRetBill.rpt|Sales Return|Older sales return
136|8|Quotation|W|RptQuatationSR.rpt|Quotation|Older quotation
37|12|Purchase Bill|W|RptPurBill.rpt|Purchase Bill|Older purchase bill
240|125|GRN - Non Returnable|W|RptStkDoc.rpt|Stock Document|GRN - Non Returnable with its lines
241|199|GRN - Non Returnable (Other)|W|RptStkDoc.rpt|Stock Document|GRN - Non Returnable (Other) with its lines
242|126|GRN - Process Return|W|RptStkDoc.rpt|Stock Document|GRN - Process Return with its lines
243|127|GRN - Resale|W|RptStkDoc.rpt|Stock Document|GRN - Resale with its lines
244|128|GDN - Sales|W|RptStkDoc.rpt|Stock Document|GDN - Sales with its lines
245|209|GDN - Sales (Other)|W|RptStkDoc.rpt|Stock Document|GDN - Sales (Other) with its lines
246|130|GDN For process|W|RptStkDoc.rpt|Stock Document|GDN For process with its lines
247|219|GDN For process (Other)|W|RptStkDoc.rpt|Stock Document|GDN For process (Other) with its lines
248|131|GDN - Resale|W|RptStkDoc.rpt|Stock Document|GDN - Resale with its lines
249|152|GDN - Line Rejection|W|RptStkDoc.rpt|Stock Document|GDN - Line Rejection with its lines
250|156|GDN - Rejection|W|RptStkDoc.rpt|Stock Document|GDN - Rejection with its lines
251|157|GDN - Chargeable|W|RptStkDoc.rpt|Stock Document|GDN - Chargeable with its lines
252|158|GDN - Returnable|W|RptStkDoc.rpt|Stock Document|GDN - Returnable with its lines
253|159|GDN - On Loan|W|RptStkDoc.rpt|Stock Document|GDN - On Loan with its lines
254|166|GRN - Vendor|W|RptStkDoc.rpt|Stock Document|GRN - Vendor with its lines
255|167|GRN - On Loan|W|RptStkDoc.rpt|Stock Document|GRN - On Loan with its lines
256|168|GRN - Sales Return|W|RptStkDoc.rpt|Stock Document|GRN - Sales Return with its lines
257|169|GRN - Non Moving|W|RptStkDoc.rpt|Stock Document|GRN - Non Moving with its lines
258|172|GRN - For Process|W|RptStkDoc.rpt|Stock Document|GRN - For Process with its lines
259|173|GDN - Purchase Return|W|RptStkDoc.rpt|Stock Document|GDN - Purchase Return with its lines
260|179|Issue to production|W|RptPdnDoc.rpt|Production Document|Issue to production with its lines
261|180|Receive from production|W|RptPdnDoc.rpt|Production Document|Receive from production with its lines
262|181|Issue to production (BOM)|W|RptStkDoc.rpt|Stock Document|Issue to production (BOM) with its lines
263|182|Receive from production (BOM)|W|RptStkDoc.rpt|Stock Document|Receive from production (BOM) with its lines
297|1|Sales Order|W|RptSOA.rpt|Sales Order Amendment|Amendment of a sales order
298|2|Purchase Order|W|RptSOA.rpt|Purchase Order Amendment|Amendment of a purchase order)";

// GSTStateCode|GSTStateName: names as the GST return tools write the place of supply.
const char* kGSTState = R"(01|01-Jammu & Kashmir
02|02-Himachal Pradesh
03|03-Punjab
04|04-Chandigarh
05|05-Uttarakhand
06|06-Haryana
07|07-Delhi
08|08-Rajasthan
09|09-Uttar Pradesh
10|10-Bihar
11|11-Sikkim
12|12-Arunachal Pradesh
13|13-Nagaland
14|14-Manipur
15|15-Mizoram
16|16-Tripura
17|17-Meghalaya
18|18-Assam
19|19-West Bengal
20|20-Jharkhand
21|21-Odisha
22|22-Chhattisgarh
23|23-Madhya Pradesh
24|24-Gujarat
25|25-Daman & Diu
26|26-Dadra & Nagar Haveli & Daman & Diu
27|27-Maharashtra
28|28-Andhra Pradesh(Before Division)
29|29-Karnataka
30|30-Goa
31|31-Lakshadweep
32|32-Kerala
33|33-Tamil Nadu
34|34-Puducherry
35|35-Andaman & Nicobar Islands
36|36-Telangana
37|37-Andhra Pradesh
38|38-Ladakh
97|97-Other Territory)";

// UQCId|UQCName: the GST unit quantity codes, code first.
const char* kGSTUQC = R"(1|BAG-BAGS
2|BAL-BALE
3|BDL-BUNDLES
4|BKL-BUCKLES
5|BOU-BILLION OF UNITS
6|BOX-BOX
7|BTL-BOTTLES
8|BUN-BUNCHES
9|CAN-CANS
10|CBM-CUBIC METERS
11|CCM-CUBIC CENTIMETERS
12|CMS-CENTIMETERS
13|CTN-CARTONS
14|DOZ-DOZENS
15|DRM-DRUMS
16|GGK-GREAT GROSS
17|GMS-GRAMMES
18|GRS-GROSS
19|GYD-GROSS YARDS
20|KGS-KILOGRAMS
21|KLR-KILOLITRE
22|KME-KILOMETRE
23|LTR-LITRES
24|MLT-MILILITRE
25|MTR-METERS
26|MTS-METRIC TON
27|NOS-NUMBERS
28|OTH-OTHERS
29|PAC-PACKS
30|PCS-PIECES
31|PRS-PAIRS
32|QTL-QUINTAL
33|ROL-ROLLS
34|SET-SETS
35|SQF-SQUARE FEET
36|SQM-SQUARE METERS
37|SQY-SQUARE YARDS
38|TBS-TABLETS
39|TGM-TEN GROSS
40|THD-THOUSANDS
41|TON-TONNES
42|TUB-TUBES
43|UGS-US GALLONS
44|UNT-UNITS
45|YDS-YARDS)";

// PrdTypeId|PrdTypeName|PrdType (list order). "Other" is a new product's type.
const char* kPrdType = R"(1|Raw Material|1
2|Finished Goods|2
3|Semi Finished Goods|3
4|Consumables|4
5|Packing Material|5
6|Capital Goods|6
7|Trading Goods|7
8|Other|8)";

// TaxId|TaxName: the ids the documents ask for.
const char* kTaxMst = R"(1|Excise Duty
2|VAT
3|CST
4|CGST
7|Education Cess
8|Higher Education Cess
12|SGST
13|IGST)";

}  // namespace

// Pairs each seed text above with its table, its columns and the columns that identify a row, one
// entry per table. The list is built afresh on each call and depends on no earlier call: the texts
// are pointers to literals, set before any code runs. The tables refer to each other by value, so
// ids and codes must be changed together. For example, menu key 1 has DocType SINV, which matches
// form rows 5 and 6 and so gives a choice of two screens, while PINV matches only row 15 and PORD
// only row 16.
QList<SeedRows> catalogueSeeds() {
    // The same role goes into all eight calls, so every table named below has to be one that is
    // declared for the catalogue file. Rows for a table of another kind of file do not belong in
    // this list.
    const Role c = Role::Catalogue;
    // Each call takes the columns in field order, then the key columns, then the text. An empty
    // field keeps its bars, or later values would slip into the wrong column:
    // 77|1|Quotation|||Sales|19 still has seven fields, with DocType and DocStkType empty.
    // DocIdDef needs two key columns because DocId 1 stands for a purchase voucher, a sales order
    // and a sales order schedule, told apart by ERPDocType 1, 2 and 3. FormList and FrmtList
    // repeat DocId as well, so they are keyed by their own row ids, which must stay unique when
    // rows are added.
    return {
        seedFromText(c, QStringLiteral("DocIdDef"),
                     names({"DocId", "ERPDocType", "DocName", "DocType", "DocStkType", "ERPMdlName",
                            "MdlId"}),
                     names({"DocId", "ERPDocType"}), kDocIdDef),
        seedFromText(c, QStringLiteral("MenuList"),
                     names({"MenuListId", "MenuName", "MenuUsrName", "DocType", "ProdId"}),
                     names({"MenuListId"}), kMenuList),
        seedFromText(
            c, QStringLiteral("FormList"),
            names({"FormListId", "DocId", "FormName", "FormUsrName", "FormDesc", "DocType"}),
            names({"FormListId"}), kFormList),
        seedFromText(c, QStringLiteral("FrmtList"),
                     names({"FrmtListId", "DocId", "DocName", "WinText", "FrmtName", "FrmtUsrName",
                            "FrmtDesc"}),
                     names({"FrmtListId"}), kFrmtList),
        seedFromText(c, QStringLiteral("GSTState"), names({"GSTStateCode", "GSTStateName"}),
                     names({"GSTStateCode"}), kGSTState),
        seedFromText(c, QStringLiteral("GSTUQC"), names({"UQCId", "UQCName"}), names({"UQCId"}),
                     kGSTUQC),
        seedFromText(c, QStringLiteral("PrdType"), names({"PrdTypeId", "PrdTypeName", "PrdType"}),
                     names({"PrdTypeId"}), kPrdType),
        seedFromText(c, QStringLiteral("TaxMst"), names({"TaxId", "TaxName"}), names({"TaxId"}),
                     kTaxMst),
    };
}

}  // namespace hal::schema::detail
