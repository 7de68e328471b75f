#ifndef BANK_DATA_ACCOUNT_INFO_H
#define BANK_DATA_ACCOUNT_INFO_H

// One bank account; the user id is its key.
class AccountInfo {
 public:
  AccountInfo(int p_, int y_, int a_);  // pin, user id, balance: pin first
  AccountInfo(const AccountInfo&) = delete;
  AccountInfo& operator=(const AccountInfo&) = delete;

  int getPN() const { return _pn; }
  int getID() const { return _id; }
  int getB() const { return _b; }
  bool getIsActive() const { return _isActive; }
  bool getIsOverdrawn() const { return _isOverdrawn; }

  void setPN(int pn_) { _pn = pn_; }
  void setID(int id_) { _id = id_; }
  void setB(int b_) { _b = b_; }
  void setIsActive(bool isActive_) { _isActive = isActive_; }
  void setIsOverdrawn(bool isOverdrawn_) { _isOverdrawn = isOverdrawn_; }

 private:
  int _pn;
  int _id;
  int _b;
  bool _isActive;
  bool _isOverdrawn;
};

#endif
