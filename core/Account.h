#ifndef BANK_CORE_ACCOUNT_H
#define BANK_CORE_ACCOUNT_H

#include <memory>
#include <string>

#include "actions/AccountChange.h"

class Data;
class MDA_EFSM;
class OutputProcessor;
class open_account_a;
class login_a;
class pin_a;
class logout_a;
class balance_a;
class withdraw_a;
class deposit_a;
class activate_a;
class deactivate_a;

// The input processor: turns each command into a call on its input action; builds and owns the whole core.
class Account {
 public:
  Account();
  ~Account();
  Account(const Account&) = delete;
  Account& operator=(const Account&) = delete;

  // A command whose action is null returns false and does nothing.
  bool open_account(int p_, int y_, int a_);  // pin, user id, initial balance
  bool login(int y_);
  bool pin(int p_);
  bool logout();
  bool balance();
  bool withdraw(int w_);
  bool deposit(int d_);
  bool activate();
  bool deactivate();
  // Reads the current account afresh from the file, where other programs may have changed it, so that a choice shows
  // and decides on what the file holds when it is made. Where another program has changed it, the session first takes
  // the state that a login would give now; true when that moved it.
  bool refreshCurrentAccount();
  // The rest of a choice as one change to the current account, for as long as what we return lives: the fresh read
  // of refreshCurrentAccount, under the file's exclusive lock, then whatever the choice does, written once and synced
  // before its text is shown. Each command that may change the account (deposit, withdraw) makes one itself; the
  // console makes one around a command and its own checks of the amount, once every line is typed.
  AccountChange changeCurrentAccount();

  // Each setter adopts the new object and deletes the one it replaces.
  void setMDA_EFSM(MDA_EFSM* M_);
  void setOutputProcessor(OutputProcessor* OP_);  // only together with a machine built on it
  void setOpenAcountA(open_account_a* OA_);
  void setLoginA(login_a* LI_);
  void setPinA(pin_a* PI_);
  void setLogoutA(logout_a* LO_);
  void setBalanceA(balance_a* BA_);
  void setWithdrawA(withdraw_a* W_);
  void setDepositA(deposit_a* D_);
  void setActivateA(activate_a* A_);
  void setDeactivateA(deactivate_a* DA_);

  void setMinBalance(int minBalance_);
  void setOverdrawPenalty(int overdrawPenalty_);
  void setMaxAttempts(int maxAttempts_);

  // What these return stays ours.
  MDA_EFSM* getMDA_EFSM() const { return _M.get(); }
  OutputProcessor* getOutputProcessor() const { return _OP.get(); }
  open_account_a* getOpenAcountA() const { return _OA.get(); }
  login_a* getLoginA() const { return _LI.get(); }
  pin_a* getPinA() const { return _PI.get(); }
  logout_a* getLogoutA() const { return _LO.get(); }
  balance_a* getBalanceA() const { return _BA.get(); }
  withdraw_a* getWithdrawA() const { return _W.get(); }
  deposit_a* getDepositA() const { return _D.get(); }
  activate_a* getActivateA() const { return _A.get(); }
  deactivate_a* getDeactivateA() const { return _DA.get(); }
  Data* getData() const { return _data.get(); }  // tests point its account file into a folder of their own

  std::string getState() const;
  int getStateID() const;
  int getMinBalance() const;
  int getOverdrawPenalty() const;
  int getMaxAttempts() const;
  int getAttempts() const;
  bool getIsActive() const;     // needs a current account
  bool getIsOverdrawn() const;  // likewise

  void removeCurrentConfiguration();  // drops the five actions a configuration supplies

 private:
  std::unique_ptr<MDA_EFSM> _M;
  std::unique_ptr<OutputProcessor> _OP;
  std::unique_ptr<Data> _data;
  std::unique_ptr<open_account_a> _OA;
  std::unique_ptr<login_a> _LI;
  std::unique_ptr<pin_a> _PI;
  std::unique_ptr<logout_a> _LO;
  std::unique_ptr<balance_a> _BA;
  std::unique_ptr<withdraw_a> _W;
  std::unique_ptr<deposit_a> _D;
  std::unique_ptr<activate_a> _A;
  std::unique_ptr<deactivate_a> _DA;
};

#endif  // BANK_CORE_ACCOUNT_H
