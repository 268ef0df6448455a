/*
 * Runs the join dialog. OnInitDialog fills in the server, and a link's class code, then shows
 * either the entry form or the joined lines. OnJoin checks the three fields and sends a join
 * request, and OnLeave drops the membership. The reply arrives later through a callback that
 * reaches the dialog only through a weak pointer to self_, which the destructor nulls; waiting_
 * blocks a second join until that reply comes. The membership is read from the settings each time
 * it is shown, not held in a field.
 */
#include "app/join_dlg.h"

#include "platform/class_link.h"
#include "platform/host.h"
#include "platform/outbox_sender.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "resources/resource_ids.h"

namespace vl {

namespace {
constexpr int kServer = 150, kCode = 151, kNumber = 152;
constexpr int kSay1 = 153, kSay2 = 154, kJoinedLine = 155, kServerLine = 156;
constexpr int kJoin = 160, kLeave = 161;
// The entry form's controls, hidden while joined; the joined lines and the leave button show in
// their place.
constexpr int kForm[] = {140, kServer, 141, kCode, 142, 143, kNumber, 144, kJoin};

std::u16string Number(int n) { return Utf8ToUtf16(std::to_string(n)); }
}  // namespace

const MessageEntry<CJoinDlg> CJoinDlg::kMessages[] = {
    {kJoin, kBnClicked, &CJoinDlg::OnJoin},
    {kLeave, kBnClicked, &CJoinDlg::OnLeave},
};

CJoinDlg::CJoinDlg(Window* parent)
    : Dialog(res::kIddJoinClass, parent), self_(std::make_shared<CJoinDlg*>(this)) {}

CJoinDlg::~CJoinDlg() { *self_ = nullptr; }

bool CJoinDlg::OnCommand(int id, int code) { return DispatchMessage(*this, kMessages, id, code); }

bool CJoinDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  Settings& s = Host::Current().Config();
  const Membership m = LoadMembership(s);
  // The address the pupil used last, else the server that served the page; a teacher's join
  // link names the class of the server that served it.
  const std::string site = s.Get(kKeySite).value_or("");
  const bool link = !presetCode_.empty();
  const std::string server = (m.server.empty() || (link && !site.empty())) ? site : m.server;
  SetDlgItemText(kServer, Utf8ToUtf16(server));
  if (link) SetDlgItemText(kCode, presetCode_);
  // A link hides the joined view even when a membership exists, so the form can be used to join
  // the linked class.
  ShowJoined(m.Joined() && !m.revoked && !link);
  if (m.revoked)
    Say(u"先生のサーバーがこの端末を受け付けなくなりました。もう一度参加してください。");
  // Focus goes to the first field still to fill: the server if it is empty, the number when a link
  // has filled in the code, otherwise the code.
  GotoDlgCtrl(server.empty() ? kServer : link ? kNumber : kCode);
  return false;
}

// Splits a message at its first sentence, so that each line fits the dialog.
void CJoinDlg::Say(std::u16string_view text) {
  // "A。B。" shows "A。" on the first line and "B。" on the second. Text with no 。, or whose only 。 is
  // at the end, stays on the first line and clears the second.
  const size_t stop = text.find(u'。');
  const size_t cut =
      stop == std::u16string_view::npos || stop + 1 == text.size() ? text.size() : stop + 1;
  SetDlgItemText(kSay1, text.substr(0, cut));
  SetDlgItemText(kSay2, text.substr(cut));
  Invalidate(true);
}

void CJoinDlg::ShowJoined(bool joined) {
  for (int id : kForm) ShowItem(id, !joined);
  ShowItem(kJoinedLine, joined);
  ShowItem(kServerLine, joined);
  ShowItem(kLeave, joined);
  if (joined) {
    const Membership m = LoadMembership(Host::Current().Config());
    SetDlgItemText(kJoinedLine, u"クラス " + Utf8ToUtf16(m.className) + u" に出席番号 " +
                                    Number(m.number) + u" 番で参加しています。");
    SetDlgItemText(kServerLine, u"サーバー: " + Utf8ToUtf16(m.server));
    GotoDlgCtrl(2);
  }
  Invalidate(true);
}

void CJoinDlg::OnJoin() {
  if (waiting_) return;
  // Fields are checked in the order server, code, number; the first bad one gets its message and
  // the focus, and nothing is sent.
  const auto server = NormaliseServer(GetDlgItemText(kServer));
  if (!server) {
    Say(u"サーバーのアドレスを入れてください。例: http://192.168.1.10:8080");
    return GotoDlgCtrl(kServer);
  }
  const auto code = NormaliseClassCode(GetDlgItemText(kCode));
  if (!code) {
    Say(u"クラスのコードは英字と数字の8文字です。先生に見せてもらってください。");
    return GotoDlgCtrl(kCode);
  }
  const auto number = ReadPupilNumber(GetDlgItemText(kNumber));
  if (!number) {
    Say(u"出席番号は1から99までの数で入れてください。");
    return GotoDlgCtrl(kNumber);
  }
  waiting_ = true;
  Say(u"参加しています…");
  std::weak_ptr<CJoinDlg*> alive = self_;
  ClassTransport().Send(
      JoinRequest(*server, *code, *number),
      [alive, server = *server, code = *code, number = *number](const HttpResponse& r) {
        auto self = alive.lock();
        CJoinDlg* dlg = self ? *self : nullptr;
        if (!dlg || dlg->Ended()) return;  // the dialog closed meanwhile: nothing is kept
        dlg->waiting_ = false;
        const JoinOutcome outcome = ReadJoinAnswer(server, code, number, r);
        if (!outcome.joined) return dlg->Say(outcome.error);
        // A membership that cannot be saved leaves the dialog in the form view.
        if (!SaveMembership(Host::Current().Config(), *outcome.joined))
          return dlg->Say(u"参加の情報をこの端末に保存できませんでした。");
        dlg->Say(u"");
        dlg->ShowJoined(true);
        // What was marked before joining goes to the class now.
        if (OutboxSender* sender = OutboxSender::Current()) sender->Poke(true);
      });
}

void CJoinDlg::OnLeave() {
  Settings& s = Host::Current().Config();
  // Read before LeaveClass so the server field can be refilled with it for the next join.
  const std::string server = LoadMembership(s).server;
  LeaveClass(s);
  SetDlgItemText(kServer, Utf8ToUtf16(server));
  SetDlgItemText(kCode, u"");
  SetDlgItemText(kNumber, u"");
  ShowJoined(false);
  Say(u"クラスから抜けました。学習記録はこの端末に残ります。");
  GotoDlgCtrl(kCode);
}

std::u16string CJoinDlg::Reading() const {
  std::u16string r = u"クラスに参加。";
  if (IsItemShown(kJoinedLine)) {
    r += GetDlgItemText(kJoinedLine) + GetDlgItemText(kServerLine) + u"。";
  } else {
    r += u"サーバーのアドレス、クラスのコード、出席番号を入れて、参加を押します。";
  }
  r += GetDlgItemText(kSay1) + GetDlgItemText(kSay2);
  return r;
}

}  // namespace vl
