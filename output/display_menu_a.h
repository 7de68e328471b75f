#ifndef BANK_OUTPUT_DISPLAY_MENU_A_H
#define BANK_OUTPUT_DISPLAY_MENU_A_H

class Data;

// Shows the account menu and forgets the last pin.
class display_menu_a {
 public:
  virtual ~display_menu_a() = default;
  virtual bool display_menu(Data* data_) = 0;

  // The account menu block with accountLine_ as its fourth choice. The console prints it too, so that the user
  // sees one menu whichever side printed it.
  static void printMenu(const char* accountLine_);

 protected:
  // The menu with accountLine_ as its fourth choice; clears the temporary pin.
  static void showMenu(Data* data_, const char* accountLine_);
};

#endif  // BANK_OUTPUT_DISPLAY_MENU_A_H
