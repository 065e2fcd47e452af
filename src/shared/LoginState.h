#pragma once
// The one process-wide record of who is working, on which business date, in
// which period and with which decimals, plus the hand-over slots through
// which pickers, the fees sheet and the banner loaders pass results back.

#include <QDate>
#include <QString>

struct LoginState {
    // Operator, date and period
    qint32 SessionOperatorId = 0;
    QString SessionUser;
    QString SessionOperatorName;
    QString SessionRights;
    QDate BusinessDate;
    qint32 SessionYear = 0;
    QString PeriodDbFile;
    qint16 PeriodWritable = 0;
    qint16 GoLiveFlag = 0;
    qint16 AmountDecimals = 0;
    qint16 QuantityDecimals = 0;
    qint32 CashAccountId = 0;

    // Picker hand-over slots
    QString PickedCategoryText;
    QString PickedCategoryKey;
    qint32 PickedPartnerId = 0;
    QString PickedPartnerName;
    QString PickedPartnerAddress;
    QString PickedPartnerContact;
    QString PickedPartnerMobile;
    QString PickedGoodsName;
    QString PickedGoodsCode;
    QString PickedGoodsUnit;
    QString PickedGoodsSpec;
    QString PickedGoodsId;
    qint32 PickedArticleId = 0;
    QString PickedArticleName;
    QString PickedArticleCode;
    double PickedArticleCustomerPrice = 0;
    double PickedArticleSupplierPrice = 0;
    double PickedSalePrice = 0;
    double PickedPurchasePrice = 0;
    double PickedCustomerRebatePrice = 0;
    double PickedSupplierRebatePrice = 0;

    // Other hand-over slots
    double ExtraFeeTotal = 0;
    // The grid-settings dialog's result: 1 after it saved a layout, 0 after
    // its 退出; closed by its window's box it keeps what its last use left.
    qint16 GridSetXg = 0;
    QString AdvertLinkNavigation;
    QString AdvertLinkNavigationMasterData;
    QString AdvertLinkMasterData;
    QString AdvertLinkPurchase;
    QString AdvertLinkSales;
    QString AdvertLinkMoney;
    QString AdvertLinkStock;

    // Position n (1-based) of the permission string is "1".
    bool hasRight(int position) const
    {
        return position >= 1 && position <= SessionRights.size() && SessionRights.at(position - 1) == QLatin1Char('1');
    }
    bool isAdministrator() const { return SessionUser == QLatin1String("system"); }
    bool isWritable() const { return PeriodWritable != 0; }
};

// The login state of this run.
LoginState &loginState();
// Back to the empty state of program start (tests).
void resetLoginState();
