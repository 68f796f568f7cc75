// The base of the terminal's order panels: it holds the panel's account and
// contract with its records, follows quotes, positions and trade states from
// the host, and calls the panel's overrides when they change.
#pragma once

#include <json/value.h>

#include <deque>
#include <string>

#include "host/price_types.h"
#include "hxctrls/msg_receiver.h"
#include "hxctrls/order_control.h"
#include "hxctrls/resizable_dialog.h"

class HXCTRLS_API CZrDlgOrderPanelBase : public CConformFollowDlg,
                                         public COrderUniformControl,
                                         public Zenro::Kernel::QuoteReceiver,
                                         public CAutoDisablePanelSlave {
public:
    CZrDlgOrderPanelBase(UINT templateId, CWnd* parent, const Json::Value& param);
    ~CZrDlgOrderPanelBase() override;

    // Virtual operations in the order the panels override them.
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTansMsg(MSG* msg) override;
    // Reads the library's order settings, then the panel's own parameters.
    virtual void InitParam();
    virtual void InitPanelParam();
    virtual void OnPreDestroy();
    // Tab handling; answers 1 when the focus moved.
    virtual int OnTabKey(UINT virtualKey);
    virtual void LoadTheme();
    virtual void UpdateQuoteDisplay();
    // Subscribes the host messages the base follows.
    virtual void SubscribeMsg();
    virtual void OnAccountChanged(const Json::Value& account);
    virtual void OnTradeExit();
    virtual bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& answer);
    virtual void ProcessZenroMsg(long id, const Json::Value& data, const Json::Value& extra);
    // Makes key the panel's contract; true when the contract changed.
    virtual bool OnChangeStock(const Zenro::STKPTR& key, const Json::Value& param, bool keepText);
    virtual void OnTradeLockChanged();
    virtual bool OnPosChanged(const Json::Value& data);
    virtual void UpdatePosition();
    virtual void UpdateMarginDisplay();
    virtual void RefillContractSelector();
    virtual void OnOrderRecord(const Json::Value& record);
    void OnUserCfgChanged() override;
    bool OnStepDataReturn(HWND window, const Json::Value& head, const Json::Value& record) override;
    bool UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply, const Json::Value& items,
                          bool confirmed) override;
    void OnZenroNotify(unsigned long id, const Json::Value& data, const Json::Value& extra) override;

    // Trading helpers of the base.
    void QueryMarginRate();
    // The price of a price type for a direction ('0' buy, '1' sell) with
    // ticks of over-price; the largest double when there is none. Answers
    // whether a price was found.
    bool GetPrice(wchar_t direction, const std::wstring& priceText, const std::wstring& priceType, int ticks, int kind,
                  double& price, bool flag);
    // Asks for the maximum open quantities; the answer arrives through OnQueryMaxOpenCB.
    void QueryMaxOpen(const std::wstring& priceText, const std::wstring& priceType);
    // false, after telling the user, while the trade connection is down.
    bool IsTradeConnected(HWND window);
    bool IsSupportFOKFAK() const { return true; }
    // Changes the contract from outside (a linked window): the virtual
    // OnChangeStock, unless the lock holds the panel on another contract. The
    // panel's own changes (its selector, its option keys) call OnChangeStock.
    void ChangeStock(const Zenro::STKPTR& key, const Json::Value& options);
    // Whether key names the panel's contract (same market, code ignoring case).
    bool IsCurrentContract(const Zenro::STKPTR& key) const;

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

protected:
    // However the window goes, by DestroyWindow or with its owner, its
    // subscriptions go with it: no centre keeps a panel whose window is gone.
    void PostNcDestroy() override;
    LRESULT OnZenroMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMaxOpenAnswer(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM wParam, LPARAM);
    // The contract key of the contract information with "119" the hedge flag.
    Json::Value ContractFilter() const;
    std::wstring PositionOrderPrice(const Json::Value& contract, wchar_t direction, const Json::Value& params) override;
    // After the trade items, the panel hears of the order's record (the
    // request as the engine numbered it).
    void OnOrderAccepted(HWND window, const Json::Value& account, const Json::Value& request, const Json::Value& reply,
                         bool confirmed) override;

public:
    // The panel's state, filled from the host.
    Json::Value m_account;
    Json::Value m_contractInfo;   // null while no tradable contract is chosen
    Json::Value m_tradeContract;  // the trade record ("244" multiplier)
    Zenro::STKPTR m_stockKey;
    const Zenro::StaticRecord* m_pStaticRecord = nullptr;
    Zenro::QuoteRecord m_quote;
    wchar_t m_hedgeFlag = L'1';
    wchar_t m_defaultHedgeFlag = L'1';
    double m_priceTick = 0.0;
    int m_priceDecimals = 0;
    int m_priceDivisor = 1;
    double m_marginRate = 0.0;
    int m_longPosition = 0, m_shortPosition = 0;
    int m_maxBuyOpen = 0, m_maxSellOpen = 0;
    std::wstring m_defaultPriceType = Zenro::PriceType::kCounterparty.text;
    int m_overPriceTicks = 1;
    // The lock button's flag: while set, ChangeStock leaves the contract.
    bool m_locked = false;
    bool m_tradable = false;
    bool m_tradeConnected = true;
    Json::Value m_rowData;
    // Set by OnUserCfgChanged when a setting the margin estimate depends on changed.
    bool m_marginSettingsChanged = false;
    Json::Value m_param;

private:
    // The library's order settings, from the record "公共参数下单设置".
    void ReadOrderSettings();
    static const MessageEntry<CZrDlgOrderPanelBase> kMessages[];
    std::deque<std::pair<Json::Value, Json::Value>> m_maxOpenAnswers;
    int m_marginSettingsStamp = 0;
};
