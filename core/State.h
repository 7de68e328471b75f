#ifndef BANK_CORE_STATE_H
#define BANK_CORE_STATE_H

#include <string>
#include <utility>

#include "core/StateIds.h"

class OutputProcessor;

// One state of the account machine. Every operation ignores its event here: false, no output, no transition.
class State {
 public:
  State();
  virtual ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual bool correct_login(int& nextStateId_);
  virtual bool incorrect_login();
  virtual bool logout(int& nextStateId_);
  virtual bool correct_pin(int& nextStateId_);
  virtual bool correct_pin(bool isAboveMinBalance_, int& nextStateId_);
  virtual bool correct_pin(bool isAboveMinBalance_, bool isActive_, int& nextStateId_);
  virtual bool incorrect_pin();
  virtual bool incorrect_pin(bool attemptsRemain_, int& nextStateId_);
  virtual bool attempts_remain();
  virtual bool too_many_attempts(int& nextStateId_);
  virtual bool active(bool isAboveMinBalance_, int& nextStateId_);
  virtual bool inactive(int& nextStateId_);
  virtual bool above_min_balance(int& nextStateId_);
  virtual bool below_min_balance(int& nextStateId_);
  virtual bool activate(bool isPinCorrect_, bool isAboveMinBalance_, int& nextStateId_);
  virtual bool deactivate(bool isPinCorrect_, int& nextStateId_);
  virtual bool balance();
  virtual bool withdraw(bool isLessThanMinBalance_, int& nextStateId_);
  virtual bool deposit(bool isLessThanMinBalance_, int& nextStateId_);
  virtual bool diff_more_or_equal_to_min_balance();
  virtual bool diff_less_than_min_balance(int& nextStateId_);
  virtual bool sum_more_or_equal_to_min_balance(int& nextStateId_);
  virtual bool sum_less_than_min_balance();
  // Another program has written the account: the flags are those it holds now, as correct_pin's are at a login.
  virtual bool account_changed(bool isAboveMinBalance_, bool isActive_, int& nextStateId_);

  int getID() const { return _id; }
  void setID(int id_) { _id = id_; }
  std::string getDescription() const { return _description; }
  void setDescription(std::string description_) { _description = std::move(description_); }
  OutputProcessor* getOutputProcessor() const { return _OP; }
  void setOutputProcessor(OutputProcessor* OP_) { _OP = OP_; }

  const StateIds _stateIds;

 protected:
  // One of the output processor's thirteen outputs, such as &OutputProcessor::display_balance.
  using Output = bool (OutputProcessor::*)();

  // For the logged-in states: the state that a login would give the account now, taken without a word, as the
  // account has already changed. Always true.
  static bool followAccount(bool isAboveMinBalance_, bool isActive_, int& nextStateId_);
  // For the logged-in states: logout leads to IDLE and shows nothing. Always true.
  static bool leaveForIdle(int& nextStateId_);
  // The account menu's answer to a request: output_, then the menu, whatever output_ returned; output_'s result.
  bool showWithMenu(Output output_) const;
  // The same, into nextState_, which is written before any output.
  bool moveAndShowWithMenu(int nextState_, int& nextStateId_, Output output_) const;

 private:
  int _id;
  std::string _description;
  OutputProcessor* _OP;  // not ours: Account owns it, and every state shares it
};

#endif  // BANK_CORE_STATE_H
