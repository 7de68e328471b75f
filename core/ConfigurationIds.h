#ifndef BANK_CORE_CONFIGURATION_IDS_H
#define BANK_CORE_CONFIGURATION_IDS_H

// Which configuration the console has loaded; a single setting is only ever first or second.
class ConfigurationIds {
 public:
  virtual ~ConfigurationIds() = default;

  static constexpr int firstConfiguration = 0;
  static constexpr int secondConfiguration = 1;
  static constexpr int mixConfiguration = 2;
};

#endif  // BANK_CORE_CONFIGURATION_IDS_H
