/*
 * Holds the fixed tables that say what each searchable list queries: a SELECT with its joins, a
 * fixed condition, a sort order and the columns kept out of the search. Two small builders turn
 * literals into Source rows, one for master data and one for documents, which adds the common sort
 * order and the period flag. Lookups by form name return pointers into these tables, and a null
 * pointer means the form has no search there. The tables are built on first use and not changed
 * afterwards, so the pointers stay valid until the program shuts down.
 */
#include "search/SearchSources.h"

namespace search
{

namespace
{
// A linear scan in which the first match wins, so a second row with the same form would never be
// reached. The pointer refers to the element in the vector, which is why callers must pass a table
// that outlives the result.
const Source *find(const std::vector<Source> &sources, const QString &form)
{
    // Form names are compared exactly, as the layout's keys are.
    for (const Source &s : sources)
        if (s.form == form)
            return &s;
    return nullptr;
}

// fixed and pinyin may be empty strings, as the unit list's row shows. notInAll is given only
// where the columns left out of "全部" differ from those not offered alone; otherwise it stays
// nullopt. It is the last parameter so that most rows can omit it.
Source master(const char *form, const char *select, const char *fixed, const char *order, QStringList notOffered,
              const char *pinyin, std::optional<QStringList> notInAll = std::nullopt)
{
    // The braces fill Source by position, and its field order differs from the parameter order:
    // the two column lists come before the sort order here, after it in the call. Check this line
    // whenever a field is added or moved. fromLatin1 reads one character per byte, so the literals
    // must stay within Latin-1; a Chinese literal in a SELECT would arrive garbled.
    return {QString::fromLatin1(form),  QString::fromLatin1(select), QString::fromLatin1(fixed),
            std::move(notOffered),      std::move(notInAll),         QString::fromLatin1(order),
            QString::fromLatin1(pinyin), false};
}

// Every document list shows the latest business date first, and within a
// date the higher generated number first.
Source document(const char *form, const char *select, const char *fixed, QStringList notOffered,
                std::optional<QStringList> notInAll = std::nullopt)
{
    // The sort columns carry no table name so that one text suits every document table. In each
    // SELECT, ywrq and autodjh must therefore come from one joined table only, or the database
    // would find them ambiguous. The empty pinyin text fits the document dialog, which does not
    // search while the user types.
    Source s = master(form, select, fixed, "ywrq DESC, autodjh DESC", notOffered, "", notInAll);
    // With this flag set, cmdcx_Click asks the list for its period and refuses to search when it
    // cannot be read.
    s.period = true;
    return s;
}

// Shared by the two partner lists, which differ in their fixed condition: dwlx is 1 for one and 2
// for the other. The condition names dwlx on both tables, so a wldwb row pairs only with a
// wldwb_lb row of the same dwlx.
const char *const kPartners = "SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb "
                              "INNER JOIN wldwb_lb ON wldwb.lbkey = wldwb_lb.nkey";
// The inner join leaves out goods whose lbkey has no row in spxxb_lb. Both columns taken from
// spxxb_lb are named singly, so its other columns do not reach the result.
const char *const kGoods = "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb "
                           "INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey";

// The purchase and sales headers with their partner, employee, warehouse and
// account, as the purchase and sales lists show them.
const char *const kPurchases = "SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM "
                               "(((cgb INNER JOIN wldwb ON cgb.dwid = wldwb.id) "
                               "INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id) "
                               "INNER JOIN ckglb ON cgb.ckid = ckglb.id) "
                               "INNER JOIN yhzhb ON cgb.yhzhid = yhzhb.id";
// All four joins are inner, so a header appears only if its dwid, jbrid, ckid and yhzhid each find
// a row. A header with no matching account, for example, would be missing from the search. A list
// that must show such headers needs a LEFT JOIN, as the row for frmqtgl_cqkgl has.
const char *const kSales = "SELECT xsb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM "
                           "(((xsb INNER JOIN wldwb ON xsb.dwid = wldwb.id) "
                           "INNER JOIN ygxxb ON xsb.jbrid = ygxxb.id) "
                           "INNER JOIN ckglb ON xsb.ckid = ckglb.id) "
                           "INNER JOIN yhzhb ON xsb.yhzhid = yhzhb.id";
// Like the sales statement but without a warehouse join, so ckmc is not among the selected partner
// and account names.
const char *const kRecycling = "SELECT hsb.*, wldwb.dwmc, ygxxb.ygmc, yhzhb.yhmc FROM "
                               "((hsb INNER JOIN wldwb ON hsb.dwid = wldwb.id) "
                               "INNER JOIN ygxxb ON hsb.jbrid = ygxxb.id) "
                               "INNER JOIN yhzhb ON hsb.yhzhid = yhzhb.id";
// Joins neither warehouse nor account. The rows using it therefore list their own amount columns
// instead of kAmounts.
const char *const kRebates = "SELECT flb.*, wldwb.dwmc, ygxxb.ygmc FROM "
                             "(flb INNER JOIN wldwb ON flb.dwid = wldwb.id) "
                             "INNER JOIN ygxxb ON flb.jbrid = ygxxb.id";

// The row number, the amount columns and the business date of the
// purchase, sales and recycling lists.
const QStringList kAmounts = {"hh", "fjfy", "hjje", "yhhje", "qkje", "sfje", "ywrq"};
} // namespace

// The master-data rows, which are searched without a period. A row with an empty fixed condition
// searches its whole table, and one with an empty order gives no sort order of its own.
const std::vector<Source> &masterSources()
{
    // The pinyin column is written with its table name, such as wldwb.pysz, while the excluded
    // columns are bare names such as "hh". Accounts, fee types and units have no pinyin column and
    // pass an empty string.
    static const std::vector<Source> sources = {
        master("frmjbxx_gysgl", kPartners, "wldwb.dwlx=1 AND wldwb_lb.dwlx=1", "wldwb.lbkey, wldwb.id",
               {"hh", "qkje", "sslb", "tybz", "flje"}, "wldwb.pysz"),
        master("frmjbxx_khgl", kPartners, "wldwb.dwlx=2 AND wldwb_lb.dwlx=2", "wldwb.lbkey, wldwb.id",
               {"hh", "qkje", "sslb", "tybz", "flje"}, "wldwb.pysz"),
        master("frmjbxx_spgl", kGoods, "", "spxxb.lbkey, spxxb.id",
               {"hh", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj", "fljg_kh", "fljg_gys", "sslb", "tybz"}, "spxxb.pysz"),
        // The default flag is not offered alone but takes part in "全部".
        master("frmjbxx_ckgl", "SELECT * FROM ckglb", "", "", {"hh", "tybz", "mrck"}, "ckglb.pysz",
               QStringList{"hh", "tybz"}),
        master("frmjbxx_hswpgl", "SELECT * FROM hswpb", "", "", {"hh", "kcsl", "hsjg_kh", "hsjg_gys", "tybz"},
               "hswpb.pysz"),
        master("frmjbxx_yggl", "SELECT * FROM ygxxb", "", "", {"hh", "tybz", "mryg"}, "ygxxb.pysz", QStringList{"hh", "tybz"}),
        master("frmjbxx_qtgl_yhzhgl", "SELECT * FROM yhzhb", "", "", {"hh", "yhye"}, ""),
        // Fee types and units are searched by their name.
        master("frmjbxx_qtgl_fjfy", "SELECT * FROM fz_fyb", "", "", {"hh"}, ""),
        master("frmjbxx_qtgl_spdw", "SELECT * FROM fz_dwb", "", "", {"hh"}, ""),
    };
    return sources;
}

// The document and money rows. Each goes through document(), so each is sorted the same way and
// limited to a period.
const std::vector<Source> &documentSources()
{
    // Several rows share a table and are told apart by the fixed condition: cgb.djlx is 0 for
    // frmjxcgl_cgrkgl and 1 for frmjxcgl_cgthgl. Adding a QStringList to kAmounts makes a new list
    // and leaves kAmounts alone: for frmjxcgl_lsckgl, seven names plus "dwmc" are not offered,
    // while the plain seven are left out of "全部". Where one table is joined twice, the second use
    // needs an alias and the two name columns need different output names, as shckmc and fhckmc
    // have.
    static const std::vector<Source> sources = {
        document("frmjxcgl_cgrkgl", kPurchases, "cgb.djlx=0", kAmounts + QStringList{"fkje"}),
        document("frmjxcgl_cgthgl", kPurchases, "cgb.djlx=1", kAmounts),
        document("frmjxcgl_cghsgl", kRecycling, "hsb.djlx=0", kAmounts),
        document("frmjxcgl_cgflgl", kRebates, "flb.djlx=0", {"hh", "fjfy", "hjje", "flje", "ywrq"}),
        document("frmjxcgl_fkdgl",
                 "SELECT fkb.*, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM "
                 "((fkb INNER JOIN ygxxb ON fkb.jbrid = ygxxb.id) "
                 "INNER JOIN wldwb ON fkb.dwid = wldwb.id) "
                 "INNER JOIN yhzhb ON fkb.yhzhid = yhzhb.id",
                 "", {"hh", "fkje", "ywrq"}),
        document("frmjxcgl_xsshckgl",
                 "SELECT xsshckb.*, ckglb.ckmc, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM "
                 "(((xsshckb INNER JOIN ckglb ON xsshckb.ckid = ckglb.id) "
                 "INNER JOIN yhzhb ON xsshckb.yhzhid = yhzhb.id) "
                 "INNER JOIN wldwb ON xsshckb.dwid = wldwb.id) "
                 "INNER JOIN ygxxb ON xsshckb.jbrid = ygxxb.id",
                 "", kAmounts + QStringList{"zje", "shje", "fhje"}),
        document("frmjxcgl_xsckgl", kSales, "xsb.djlx=0", kAmounts),
        // The walk-in customer's name is not offered alone, but "全部" finds it.
        document("frmjxcgl_lsckgl", kSales, "xsb.djlx=0 AND xsb.sfls=1", kAmounts + QStringList{"dwmc"}, kAmounts),
        document("frmjxcgl_xsthgl", kSales, "xsb.djlx=1", kAmounts),
        document("frmjxcgl_xshsgl", kRecycling, "hsb.djlx=1", kAmounts),
        document("frmjxcgl_xsflgl", kRebates, "flb.djlx=1", {"hh", "fjfy", "hjje", "flje", "ywrq"}),
        document("frmjxcgl_skdgl",
                 "SELECT skb.*, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM "
                 "((skb INNER JOIN ygxxb ON skb.jbrid = ygxxb.id) "
                 "INNER JOIN wldwb ON skb.dwid = wldwb.id) "
                 "INNER JOIN yhzhb ON skb.yhzhid = yhzhb.id",
                 "", {"hh", "fkje", "ywrq"}),
        // The warehouse is offered alone but left out of "全部".
        document("frmjxcgl_bsbygl",
                 "SELECT bsbyb.*, ygxxb.ygmc, ckglb.ckmc FROM "
                 "(bsbyb INNER JOIN ygxxb ON bsbyb.jbrid = ygxxb.id) "
                 "INNER JOIN ckglb ON bsbyb.ckid = ckglb.id",
                 "", {"hh", "fjfy", "ywrq"}, QStringList{"hh", "fjfy", "ywrq", "ckmc"}),
        document("frmjxcgl_bsbywpgl",
                 "SELECT bsbyb.*, ygxxb.ygmc FROM bsbyb INNER JOIN ygxxb ON bsbyb.jbrid = ygxxb.id", "bsbyb.ckid=0",
                 {"hh", "fjfy", "ywrq"}, QStringList{"hh", "fjfy", "ywrq", "ckmc"}),
        document("frmjxcgl_jrjcgl",
                 "SELECT jrjcb.*, wldwb.dwmc, ckglb.ckmc, ygxxb.ygmc FROM "
                 "((jrjcb INNER JOIN wldwb ON jrjcb.dwid = wldwb.id) "
                 "INNER JOIN ygxxb ON jrjcb.jbrid = ygxxb.id) "
                 "INNER JOIN ckglb ON jrjcb.ckid = ckglb.id",
                 "", {"hh", "fjfy", "ywrq", "hjje", "djlx"}),
        // Sending warehouse as ckglb, receiving warehouse as ckglb_1.
        document("frmjxcgl_ckdbgl",
                 "SELECT ckdbb.*, ckglb_1.ckmc AS shckmc, ckglb.ckmc AS fhckmc, ygxxb.ygmc FROM "
                 "((ckdbb INNER JOIN ckglb ON ckdbb.fhckid = ckglb.id) "
                 "INNER JOIN ckglb AS ckglb_1 ON ckdbb.shckid = ckglb_1.id) "
                 "INNER JOIN ygxxb ON ckdbb.jbrid = ygxxb.id",
                 "", {"hh", "fjfy", "ywrq"}),
        document("frmjxcgl_spczgl",
                 "SELECT czb.*, ygxxb.ygmc, ckglb.ckmc FROM "
                 "(czb INNER JOIN ygxxb ON czb.jbrid = ygxxb.id) "
                 "INNER JOIN ckglb ON czb.ckid = ckglb.id",
                 "", {"hh", "fjfy", "ywrq", "czqhj", "czhhj"}),
        // The account the money leaves as yhzhb, the one it enters as
        // yhzhb_1; a side without an account is found too, as in the list.
        document("frmqtgl_cqkgl",
                 "SELECT cqkb.*, ygxxb.ygmc, yhzhb.yhmc AS zczhmc, yhzhb_1.yhmc AS zrzhmc FROM "
                 "((cqkb INNER JOIN ygxxb ON cqkb.jbrid = ygxxb.id) "
                 "LEFT JOIN yhzhb ON cqkb.zczhid = yhzhb.id) "
                 "LEFT JOIN yhzhb AS yhzhb_1 ON cqkb.zrzhid = yhzhb_1.id",
                 "", {"hh", "je", "ywrq"}),
        document("frmqtgl_qtszgl",
                 "SELECT qtszb.*, ygxxb.ygmc, yhzhb.yhmc FROM "
                 "(qtszb INNER JOIN ygxxb ON qtszb.jbrid = ygxxb.id) "
                 "INNER JOIN yhzhb ON qtszb.yhzhid = yhzhb.id",
                 "", {"hh", "fjfy", "ywrq", "hjje"}),
        document("frmqtgl_fltxgl",
                 "SELECT fltxb.*, wldwb.dwmc, ygxxb.ygmc FROM "
                 "(fltxb INNER JOIN wldwb ON fltxb.dwid = wldwb.id) "
                 "INNER JOIN ygxxb ON fltxb.jbrid = ygxxb.id",
                 "", {"hh", "fjfy", "ywrq", "txje"}),
        // Void IOUs and deposits are found too: the search does not read the
        // list's "hide void" box.
        // Both parties named as the list names them.
        // The list names both parties itself.
        document("frmqtgl_qtgl", "SELECT qtb.*, ygxxb.ygmc FROM qtb INNER JOIN ygxxb ON qtb.jbrid = ygxxb.id", "",
                 {"hh", "qkje", "ywrq", "sfzf"}),
        document("frmqtgl_djgl",
                 "SELECT wldwb.dwbh, wldwb.dwmc, yhzhb.yhmc, djb.*, ygxxb.ygmc FROM "
                 "ygxxb INNER JOIN ((djb INNER JOIN yhzhb ON djb.yhzhid = yhzhb.id) "
                 "INNER JOIN wldwb ON djb.dwid = wldwb.id) ON ygxxb.id = djb.jbrid",
                 "", {"hh", "djje", "ywrq", "sfzf"}),
    };
    return sources;
}

// Returns nullptr for a document form, which is how the search hook chooses between the two
// dialogs.
const Source *masterSource(const QString &form)
{
    return find(masterSources(), form);
}

const Source *documentSource(const QString &form)
{
    return find(documentSources(), form);
}

} // namespace search
