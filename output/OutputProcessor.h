/*
 * Keeps one strategy for each output operation in a slot of its own, so that the wording and the
 * work of an operation can be changed one by one while the program runs. A setter fills a slot,
 * the operation of the same kind works through it, and a getter lends out what it holds. An
 * operation needs its slot filled, which removeCurrentConfiguration undoes for all of them at
 * once.
 */
#ifndef BANK_OUTPUT_OUTPUT_PROCESSOR_H
#define BANK_OUTPUT_OUTPUT_PROCESSOR_H

#include <memory>

// Names are enough here, as the slots hold only pointers; whoever calls a strategy or deletes one
// needs its full type.
class Data;
class prompt_for_pin_a;
class incorrect_id_msg_a;
class incorrect_pin_msg_a;
class too_many_attempts_msg_a;
class display_menu_a;
class deactivate_msg_a;
class make_withdraw_a;
class penalty_a;
class make_deposit_a;
class display_balance_a;
class below_min_balance_msg_a;
class activate_msg_a;
class inactive_account_msg_a;

// Hands each of the thirteen output operations to the strategy installed for it; configuration #1 at first.
class OutputProcessor {
 public:
  explicit OutputProcessor(Data* data_);
  ~OutputProcessor();  // defined in the .cpp, where every strategy type is complete
  // Each strategy has one owner, so a processor cannot be copied.
  OutputProcessor(const OutputProcessor&) = delete;
  OutputProcessor& operator=(const OutputProcessor&) = delete;

  bool prompt_for_pin();
  bool incorrect_id_msg();
  bool incorrect_pin_msg();
  bool too_many_attempts_msg();
  bool display_menu();
  bool deactivate_msg();
  bool make_withdraw();
  bool penalty();
  bool make_deposit();
  bool display_balance();
  bool below_min_balance_msg();
  bool activate_msg();
  bool inactive_account_msg();

  void resetNumberOfAttempts();
  void removeCurrentConfiguration();  // empties every slot; refill them all before the next output

  // Each setter adopts the new strategy and deletes the one it replaces.
  void setPromptForPinA(prompt_for_pin_a* PFP_);
  // Pass a strategy made with new that nothing else owns: the slot deletes it in the end, so an
  // object on the stack, or one given to two processors, would be deleted wrongly.
  void setIncorrectIdMsgA(incorrect_id_msg_a* IIM_);
  void setIncorrectPinMsgA(incorrect_pin_msg_a* IPM_);
  void setTooManyAttemptsMsgA(too_many_attempts_msg_a* TMAM_);
  void setDisplayMenuA(display_menu_a* DM_);
  void setDeactivateMsgA(deactivate_msg_a* DAM_);
  // Takes a make_withdraw_a, the type that getMakeWithdawA returns, though the two names differ.
  void setMakeWithdrawMsgA(make_withdraw_a* MW_);
  void setPenaltyA(penalty_a* PE_);
  void setMakeDepositA(make_deposit_a* MD_);
  void setDisplayBalanceA(display_balance_a* DB_);
  void setBelowMinBalanceMsgA(below_min_balance_msg_a* BMBM_);
  void setActivateMsgA(activate_msg_a* AM_);
  void setInactiveAccountMsgA(inactive_account_msg_a* IAM_);

  // The strategies stay ours.
  prompt_for_pin_a* getPromptForPinA() const { return _PFP.get(); }
  // Null while the slot is empty. The pointer is good until the slot is refilled or emptied, or
  // the processor ends; the caller must not delete it.
  incorrect_id_msg_a* getIncorrectIdMsgA() const { return _IIM.get(); }
  incorrect_pin_msg_a* getIncorrectPinMsgA() const { return _IPM.get(); }
  too_many_attempts_msg_a* getTooManyAttemptsMsgA() const { return _TMAM.get(); }
  display_menu_a* getDisplayMenuA() const { return _DM.get(); }
  deactivate_msg_a* getDeactivateMsgA() const { return _DAM.get(); }
  make_withdraw_a* getMakeWithdawA() const { return _MW.get(); }
  penalty_a* getPenaltyA() const { return _PE.get(); }
  make_deposit_a* getMakeDepositA() const { return _MD.get(); }
  display_balance_a* getDisplayBalanceA() const { return _DB.get(); }
  below_min_balance_msg_a* getBelowMinBalanceMsgA() const { return _BMBM.get(); }
  activate_msg_a* getActivateMsgA() const { return _AM.get(); }
  inactive_account_msg_a* getInactiveAccountMsgA() const { return _IAM.get(); }

 private:
  // A plain pointer, which keeps nothing alive: the store has to be there for as long as an
  // operation may use it.
  Data* _data;  // not ours: Account owns the store
  std::unique_ptr<prompt_for_pin_a> _PFP;
  std::unique_ptr<incorrect_id_msg_a> _IIM;
  std::unique_ptr<incorrect_pin_msg_a> _IPM;
  std::unique_ptr<too_many_attempts_msg_a> _TMAM;
  std::unique_ptr<display_menu_a> _DM;
  std::unique_ptr<deactivate_msg_a> _DAM;
  std::unique_ptr<make_withdraw_a> _MW;
  std::unique_ptr<penalty_a> _PE;
  std::unique_ptr<make_deposit_a> _MD;
  std::unique_ptr<display_balance_a> _DB;
  std::unique_ptr<below_min_balance_msg_a> _BMBM;
  // The slot deletes through the base type; activate_msg_a's virtual destructor makes that right
  // for activate_msg_1 and activate_msg_2 alike.
  std::unique_ptr<activate_msg_a> _AM;
  std::unique_ptr<inactive_account_msg_a> _IAM;
};

#endif  // BANK_OUTPUT_OUTPUT_PROCESSOR_H
