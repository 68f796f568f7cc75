#include "order_panel_base.h"

#include <cwchar>

#include "host/platform_messages.h"
#include "hxctrls/price_rules.h"
#include "hxctrls/zrui.h"
#include "host/host_messages.h"
#include "kernel/service_getters.h"
#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"
#include "host/panel_values.h"
#include "host/setting_names.h"

using Zenro::Utility::ClampToInt;
using Zenro::Utility::DoubleToString;
using Zenro::Utility::EqualsIgnoringCase;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::RecordInt;
using Zenro::Utility::StringToDouble;

using namespace Zenro::RecordMember;
namespace PriceType = Zenro::PriceType;

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;
namespace PM = Zenro::PlatformMessage;

constexpr UINT kMaxOpenAnswerMessage = WM_APP + 0x141;
constexpr UINT_PTR kPanelTimer = 1;

double TextNumber(const Json::Value& record, const wchar_t* key, double fallback)
{
    const Json::Value* member = FindJsonMember(record, key);
    if (member == nullptr)
        return fallback;
    if (member->isString())
        return StringToDouble(JsonStringText(*member));
    return member->isNumeric() ? member->asDouble() : fallback;
}

}  // namespace

const MessageEntry<CZrDlgOrderPanelBase> CZrDlgOrderPanelBase::kMessages[] = {
    // Qualified: the message-receiver part has members of these names.
    ::OnMessage(kZenroMessage, &CZrDlgOrderPanelBase::OnZenroMsg),
    ::OnMessage(kMaxOpenAnswerMessage, &CZrDlgOrderPanelBase::OnMaxOpenAnswer),
    ::OnMessage(WM_TIMER, &CZrDlgOrderPanelBase::OnTimer),
};
const MessageMap CZrDlgOrderPanelBase::kMessageMap =
    MakeMessageMap(CZrDlgOrderPanelBase::kMessages, &CConformFollowDlg::kMessageMap);

// Only stores the parameters. They are read in InitParam, called from OnInitDialog, because a
// virtual call made from this constructor would not reach the derived panel.
CZrDlgOrderPanelBase::CZrDlgOrderPanelBase(UINT templateId, CWnd* parent, const Json::Value& param)
    : CConformFollowDlg(templateId, parent), m_param(param)
{
}

CZrDlgOrderPanelBase::~CZrDlgOrderPanelBase()
{
    // A panel destroyed without ever having had a window passes neither OnPreDestroy nor
    // PostNcDestroy, so this call covers that case.
    UnsubscribeAll();
}

BOOL CZrDlgOrderPanelBase::DestroyWindow()
{
    // Runs while the window and its controls still exist, so an override can still read them; by
    // PostNcDestroy they are gone.
    OnPreDestroy();
    return CConformFollowDlg::DestroyWindow();
}

void CZrDlgOrderPanelBase::DoDataExchange(CDataExchange* dx)
{
    CConformFollowDlg::DoDataExchange(dx);
}

BOOL CZrDlgOrderPanelBase::OnInitDialog()
{
    CConformFollowDlg::OnInitDialog();
    // The order matters: the receiver needs the window handle before SubscribeMsg, and InitParam
    // must have set the account and settings before the first host message can arrive.
    SetReceiverWindow(m_hWnd);
    InitParam();
    SubscribeMsg();
    LoadTheme();
    return TRUE;
}

BOOL CZrDlgOrderPanelBase::PreTansMsg(MSG* msg)
{
    // The panel knows the order of its inputs: Tab is offered to it before the
    // dialog's own item walk.
    if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && OnTabKey(VK_TAB) != 0)
        return TRUE;
    return CConformFollowDlg::PreTansMsg(msg);
}

void CZrDlgOrderPanelBase::ReadOrderSettings()
{
    Handle<ZI::ZRTConfigI> config = Zenro::Kernel::GetZRTConfig();
    if (config.IsEmpty())
        return;
    Json::Value settings;
    config->GetJsonSetting(kOrderPanelSettingsName, settings, 1);
    m_overPriceTicks = GetJsonInt(settings, L"超价跳数", 1);
    m_defaultPriceType = GetJsonString(settings, L"默认价格类型", PriceType::kCounterparty.text);
    const std::wstring hedge = GetJsonString(settings, L"默认投保标志", L"1");
    m_defaultHedgeFlag = hedge.empty() ? L'1' : hedge[0];
    m_marginSettingsStamp = GetJsonInt(settings, L"保证金设置", 0);
}

void CZrDlgOrderPanelBase::InitParam()
{
    ReadOrderSettings();
    // Done here and not in ReadOrderSettings, so that a later settings change renews the default
    // but leaves the flag the panel is working with.
    m_hedgeFlag = m_defaultHedgeFlag;
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (!engine.IsEmpty())
        m_tradeConnected = engine->IsTradeConnected();
    // The panel's hook comes before the fallback below: it may set m_account, or give
    // m_orderAccount a different account, and only an order account left null takes over
    // m_account.
    InitPanelParam();
    if (m_orderAccount.isNull())
        m_orderAccount = m_account;
}

void CZrDlgOrderPanelBase::InitPanelParam()
{
}

void CZrDlgOrderPanelBase::OnPreDestroy()
{
    UnsubscribeAll();
}

void CZrDlgOrderPanelBase::PostNcDestroy()
{
    UnsubscribeAll();
    CConformFollowDlg::PostNcDestroy();
}

int CZrDlgOrderPanelBase::OnTabKey(UINT)
{
    return 0;
}

void CZrDlgOrderPanelBase::LoadTheme()
{
}

void CZrDlgOrderPanelBase::UpdateQuoteDisplay()
{
}

void CZrDlgOrderPanelBase::SubscribeMsg()
{
    for (long id : {Zenro::Kernel::MSG_TRADE_EXIT, Zenro::Kernel::MSG_TRADE_LOCK_STATE,
                    Zenro::Kernel::MSG_TRADE_LOCK_STATE2, Zenro::Kernel::MSG_QUOTE_OPTION_CHANGED, PM::kStepData,
                    PM::kPositionChanged, PM::kAccountChanged, PM::kTradeConnection, PM::kUserSettingsChanged})
        Subscribe(id);
    // Quote changes are subscribed through a separate call; ProcessZenroMsg then drops those for
    // contracts the panel does not follow.
    SubscribeHP(PM::kQuoteChanged);
}

void CZrDlgOrderPanelBase::OnAccountChanged(const Json::Value& account)
{
    m_account = account;
    m_orderAccount = account;
    // m_stockKey stays, but with m_contractInfo null OnChangeStock does not take the same key for
    // unchanged, so choosing that contract again looks it up afresh.
    if (account.isNull()) {
        // Without an account there is nothing to trade.
        m_contractInfo = Json::Value();
        m_tradeContract = Json::Value();
        m_tradable = false;
        m_longPosition = m_shortPosition = m_maxBuyOpen = m_maxSellOpen = 0;
    }
}

void CZrDlgOrderPanelBase::OnTradeExit()
{
}

// A missing quantity counts as 0. QueryMaxOpen queues an empty object when there is no engine or
// contract, so both limits then drop to 0.
bool CZrDlgOrderPanelBase::OnQueryMaxOpenCB(const Json::Value&, const Json::Value& answer)
{
    m_maxBuyOpen = GetJsonInt(answer, L"Buy", 0);
    m_maxSellOpen = GetJsonInt(answer, L"Sell", 0);
    return true;
}

void CZrDlgOrderPanelBase::ProcessZenroMsg(long id, const Json::Value& data, const Json::Value&)
{
    if (id == PM::kQuoteChanged) {
        if (!IsFollowed(data))
            return;
        if (Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract(); !contracts.IsEmpty())
            contracts->GetQuote(m_stockKey, m_quote);
        UpdateQuoteDisplay();
    } else if (id == PM::kStepData) {
        // Read where they are: a cancel of hundreds of orders sends a step
        // each, and a record copied is a few dozen allocations.
        const Json::Value* head = FindJsonMemberUtf8(data, kStepHead.key);
        const Json::Value* record = FindJsonMemberUtf8(data, kRecord.key);
        OnStepDataReturn(m_hWnd, head != nullptr ? *head : Json::Value::nullSingleton(),
                         record != nullptr ? *record : Json::Value::nullSingleton());
    } else if (id == PM::kPositionChanged) {
        OnPosChanged(data);
    } else if (id == PM::kAccountChanged) {
        OnAccountChanged(GetJsonMember(data, L"current", Json::Value()));
        RefillContractSelector();
    } else if (id == PM::kTradeConnection) {
        m_tradeConnected = GetJsonBool(data, L"Connected", m_tradeConnected);
    }
}

bool CZrDlgOrderPanelBase::OnChangeStock(const Zenro::STKPTR& key, const Json::Value&, bool)
{
    if (IsCurrentContract(key))
        return false;
    m_stockKey = key;
    m_contractInfo = Json::Value();
    m_tradeContract = Json::Value();
    m_pStaticRecord = nullptr;
    m_quote = Zenro::QuoteRecord();
    m_tradable = false;
    m_longPosition = m_shortPosition = m_maxBuyOpen = m_maxSellOpen = 0;
    FollowQuote(Zenro::STKPTR());

    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    if (contracts.IsEmpty() || key.code.empty())
        return true;
    const Json::Value record = contracts->FindContract(m_account, key.code);
    if (!record.isObject() || record.empty())
        return true;
    m_contractInfo = record;
    m_tradeContract = record;
    m_tradable = true;
    m_priceTick = TextNumber(record, kTick.wide, 1.0);
    if (Handle<ZI::BaseQuoteDataSvcI> quotes = Zenro::Kernel::GetBaseQuoteDataSvc(); !quotes.IsEmpty())
        m_pStaticRecord = quotes->GetStockInfo(key);
    m_priceDivisor = m_pStaticRecord != nullptr && m_pStaticRecord->divisor != 0 ? m_pStaticRecord->divisor : 1;
    m_priceDecimals = m_pStaticRecord != nullptr ? m_pStaticRecord->decimals : GetJsonInt(record, kDecimals.wide, 0);
    contracts->GetQuote(key, m_quote);
    FollowQuote(key);
    return true;
}

void CZrDlgOrderPanelBase::OnTradeLockChanged()
{
}

bool CZrDlgOrderPanelBase::OnPosChanged(const Json::Value& data)
{
    const Json::Value record = GetJsonMember(data, kRecord.wide, Json::Value());
    if (m_contractInfo.isNull())
        return false;
    const bool ours = GetJsonMember(data, kAccountId.wide, Json::Value()) ==
                          GetJsonMember(m_account, kAccountId.wide, Json::Value()) &&
                      EqualsIgnoringCase(GetJsonString(record, kContract.wide, L""),
                                         GetJsonString(m_contractInfo, kContractCode.wide, L""));
    return ours;
}

void CZrDlgOrderPanelBase::UpdatePosition()
{
    m_longPosition = m_shortPosition = 0;
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (engine.IsEmpty() || m_contractInfo.isNull())
        return;
    const Json::Value positions = engine->QueryPositions(m_account, ContractFilter(), Json::Value());
    if (!positions.isArray() && !positions.isObject())
        return;
    // Summed in 64 bits and clamped: a host's absurd quantities must not wrap.
    int64_t longSum = 0, shortSum = 0;
    for (const Json::Value& record : positions) {
        const int quantity = RecordInt(record, kPositionLots.wide);
        if (GetJsonString(record, kDirection.wide, L"").rfind(L"0", 0) == 0)
            longSum += quantity;
        else
            shortSum += quantity;
    }
    m_longPosition = ClampToInt(longSum);
    m_shortPosition = ClampToInt(shortSum);
}

void CZrDlgOrderPanelBase::UpdateMarginDisplay()
{
}

void CZrDlgOrderPanelBase::RefillContractSelector()
{
}

void CZrDlgOrderPanelBase::OnOrderRecord(const Json::Value&)
{
}

void CZrDlgOrderPanelBase::OnUserCfgChanged()
{
    // Only the library's own settings are read again: the panel's parameters
    // and its inputs were made once, with its window.
    const int stamp = m_marginSettingsStamp;
    ReadOrderSettings();
    // Describes this reload only: a stamp going from 3 to 4 sets the flag, and a further reload
    // that still finds 4 clears it.
    m_marginSettingsChanged = stamp != m_marginSettingsStamp;
}

bool CZrDlgOrderPanelBase::OnStepDataReturn(HWND window, const Json::Value& head, const Json::Value& record)
{
    return COrderUniformControl::OnStepDataReturn(window, head, record);
}

bool CZrDlgOrderPanelBase::UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply,
                                            const Json::Value& items, bool confirmed)
{
    return COrderUniformControl::UpdateTradeItems(window, account, reply, items, confirmed);
}

void CZrDlgOrderPanelBase::OnZenroNotify(unsigned long id, const Json::Value&, const Json::Value&)
{
    if (id == static_cast<unsigned long>(Zenro::Kernel::MSG_TRADE_EXIT))
        OnTradeExit();
    else if (id == static_cast<unsigned long>(Zenro::Kernel::MSG_TRADE_LOCK_STATE) ||
             id == static_cast<unsigned long>(Zenro::Kernel::MSG_TRADE_LOCK_STATE2))
        OnTradeLockChanged();
}

void CZrDlgOrderPanelBase::QueryMarginRate()
{
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    // Depends on account, contract and hedge flag. OnChangeStock does not refresh it, so it is to
    // be called again when one of them changes.
    m_marginRate = engine.IsEmpty() || m_contractInfo.isNull()
                       ? 0.0
                       : engine->GetMarginRate(m_account, m_contractInfo, std::wstring(1, m_hedgeFlag));
}

bool CZrDlgOrderPanelBase::GetPrice(wchar_t direction, const std::wstring& priceText, const std::wstring& priceType,
                                    int ticks, int, double& price, bool)
{
    // The price is written in either case: on failure it holds kNoPrice, which callers may test
    // instead of the result, as QueryMaxOpen does.
    price =
        ComputeOrderPrice(direction, priceText, priceType, ticks, MakePriceQuote(m_quote, m_priceDivisor, m_priceTick));
    return price < kNoPrice;
}

void CZrDlgOrderPanelBase::QueryMaxOpen(const std::wstring& priceText, const std::wstring& priceType)
{
    Json::Value request(Json::objectValue);
    request[kPrice.key] = JsonText(priceText);
    request[kPriceType.key] = JsonText(priceType);
    Json::Value answer(Json::objectValue);
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (!engine.IsEmpty() && !m_contractInfo.isNull()) {
        const std::wstring hedge(1, m_hedgeFlag);
        double buy = 0.0, sell = 0.0;
        GetPrice(L'0', priceText, priceType, m_overPriceTicks, 1, buy, true);
        GetPrice(L'1', priceText, priceType, m_overPriceTicks, 1, sell, true);
        answer["Buy"] = buy < kNoPrice ? engine->QueryMaxOpen(m_account, m_contractInfo, L"0", hedge, buy) : 0;
        answer["Sell"] = sell < kNoPrice ? engine->QueryMaxOpen(m_account, m_contractInfo, L"1", hedge, sell) : 0;
    }
    // The host answers later, as a trade server would.
    m_maxOpenAnswers.emplace_back(request, answer);
    if (m_hWnd != nullptr)
        PostMessage(kMaxOpenAnswerMessage);
}

LRESULT CZrDlgOrderPanelBase::OnMaxOpenAnswer(WPARAM, LPARAM)
{
    if (m_maxOpenAnswers.empty())
        return 0;
    // Copied and removed before the callback runs: a reference would dangle after pop_front, and
    // the callback may itself call QueryMaxOpen and add to the queue.
    const auto answer = m_maxOpenAnswers.front();
    m_maxOpenAnswers.pop_front();
    OnQueryMaxOpenCB(answer.first, answer.second);
    return 0;
}

bool CZrDlgOrderPanelBase::IsTradeConnected(HWND window)
{
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    // Asks the engine afresh, because the stored state may be older than the last timer or
    // message; without an engine the stored state decides.
    if (!engine.IsEmpty())
        m_tradeConnected = engine->IsTradeConnected();
    if (!m_tradeConnected)
        ZRUI_MsgBox(window, L"交易连接已断开，暂不能交易。", L"提示", 0, kInfoBoxStyle);
    return m_tradeConnected;
}

void CZrDlgOrderPanelBase::ChangeStock(const Zenro::STKPTR& key, const Json::Value& options)
{
    // A locked panel keeps its contract whatever the linked windows pick; a
    // row of its own contract still applies, as it changes no contract.
    if (m_locked && !IsCurrentContract(key))
        return;
    OnChangeStock(key, options, false);
}

bool CZrDlgOrderPanelBase::IsCurrentContract(const Zenro::STKPTR& key) const
{
    return !m_contractInfo.isNull() && key.market == m_stockKey.market && EqualsIgnoringCase(key.code, m_stockKey.code);
}

LRESULT CZrDlgOrderPanelBase::OnZenroMsg(WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const ReceivedMessage*>(lParam);
    if (message == nullptr || message->data == nullptr)
        return 0;
    const long id = static_cast<long>(wParam);
    const Json::Value none;
    // Handlers take the extra value by reference, so an absent one is replaced by a null value
    // that lives until this function returns.
    const Json::Value& extra = message->extra != nullptr ? *message->extra : none;
    if (id == Zenro::Kernel::MSG_TRADE_EXIT || id == Zenro::Kernel::MSG_TRADE_LOCK_STATE ||
        id == Zenro::Kernel::MSG_TRADE_LOCK_STATE2)
        OnZenroNotify(static_cast<unsigned long>(id), *message->data, extra);
    else if (id == PM::kUserSettingsChanged)
        OnUserCfgChanged();
    else
        ProcessZenroMsg(id, *message->data, extra);
    return 0;
}

LRESULT CZrDlgOrderPanelBase::OnTimer(WPARAM wParam, LPARAM)
{
    // The panel's timer keeps the connection state current.
    if (wParam == kPanelTimer) {
        if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty())
            m_tradeConnected = engine->IsTradeConnected();
    }
    return 0;
}

Json::Value CZrDlgOrderPanelBase::ContractFilter() const
{
    Json::Value filter(Json::objectValue);
    filter[kExchange.key] = GetJsonMember(m_contractInfo, kExchangeCode.wide,
                                          GetJsonMember(m_contractInfo, kExchange.wide, Json::Value("")));
    filter[kContract.key] = GetJsonMember(m_contractInfo, kContractCode.wide,
                                          GetJsonMember(m_contractInfo, kContract.wide, Json::Value("")));
    filter[kHedgeFlag.key] = JsonText(std::wstring(1, m_hedgeFlag));
    return filter;
}

void CZrDlgOrderPanelBase::OnOrderAccepted(HWND window, const Json::Value& account, const Json::Value& request,
                                           const Json::Value& reply, bool confirmed)
{
    COrderUniformControl::OnOrderAccepted(window, account, request, reply, confirmed);
    Json::Value record = request.isObject() ? request : Json::Value(Json::objectValue);
    if (const Json::Value* number = FindJsonMember(reply, kOrderNumber.wide))
        record[kOrderNumber.key] = *number;
    record[kAccountId.key] = GetJsonMember(account, kAccountId.wide, Json::Value());
    OnOrderRecord(record);
}

std::wstring CZrDlgOrderPanelBase::PositionOrderPrice(const Json::Value& contract, wchar_t direction,
                                                      const Json::Value& params)
{
    // Only the panel's own contract has a quote here.
    if (!EqualsIgnoringCase(GetJsonString(contract, kContract.wide, L""),
                            GetJsonString(m_contractInfo, kContractCode.wide, L"")))
        return std::wstring();
    double price = 0.0;
    if (!GetPrice(direction, std::wstring(), GetJsonString(params, kPriceType.wide, PriceType::kCounterparty.text),
                  m_overPriceTicks, 1, price, true))
        return std::wstring();
    return DoubleToString(m_priceDecimals, price);
}
