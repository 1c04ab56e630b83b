// The language change: the parties that must follow a change of language
// module (the translation dictionary).
#pragma once

#include <QString>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"
#include "core/system/ModulesRessources.h"

namespace ks {

// A party told of a change of language module, in two steps.
struct INotifiableChangementDeLangue : virtual IInterface {
  KS_INTERFACE(INotifiableChangementDeLangue, "{6E2B9D14-8C3A-4F07-B5D9-1A7E3C5F2B86}")
  // Gets ready for AModule; False refuses the change.
  virtual bool PreparerChangementDeLangue(THandleModule AModule) = 0;
  // Switches to the module it got ready for.
  virtual void ChangerDeLangue() = 0;

 protected:
  ~INotifiableChangementDeLangue() = default;
};

// The locale of the texts of the resource module ("fr-FR" for the built-in
// texts): a module that lacks it is not a valid one.
KS_CHAINE_RESSOURCE_EXTERNE(ChangementDeLangue, LocaleModuleDeRessources)

// The process-wide language change. Main thread only.
//
// Which module holds the texts of a locale is said by the language
// configuration: the file beside the program, named after it with the
// extension ".lng", in UTF-8, lines "key=value":
//   fr-FR=KsServeur.fr-FR.chaines   a locale (language-COUNTRY, the language
//   en=KsServeur.en.chaines         alone, or Defaut) and its module's file,
//   Defaut=KsServeur.fr.chaines     in the program's folder;
//   CheminMiseAJour=https://maj.example/langues/
//                                   where modules are updated from (never on
//                                   the first line);
//   CleMiseAJour=MCowBQYDK2VwAyEA...
//                                   the Base64 DER public key that signs the
//                                   modules published there.
class TChangementDeLangue : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TChangementDeLangue, TClasseFinalisable)
 public:
  // Registers a party (counted while registered); a party registered twice
  // is told twice.
  static void EnregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable);
  // Unregisters it (its first registration); the process-wide state goes with
  // the last party.
  static void DesenregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable);
  // The parties, in registration order.
  static std::vector<Ptr<INotifiableChangementDeLangue>> Notifiables();
  // Frees the process-wide state.
  static void Finaliser();

  // The module file for ALocale ("fr-FR"; empty: only "Defaut" matches), from
  // the program's language configuration (read once): see
  // NomModuleDansConfiguration. Empty when the configuration is missing or
  // empty.
  static QString NomModulePourLaLocale(const QString& ALocale, bool AAvecVerifPresence);
  // The first line of AConfiguration, in file order, whose key is exactly
  // ALocale, its language or "Defaut" gives ARepertoire + its value reduced to
  // a file name; with AAvecVerifPresence, a file that does not exist is taken
  // only when an update path is configured (it will be downloaded), else the
  // search goes on. Empty for an empty configuration; raises Exception
  // "Fichier .lng incorrect" when no line answers.
  static QString NomModuleDansConfiguration(const QString& AConfiguration, const QString& ARepertoire,
                                            const QString& ALocale, bool AAvecVerifPresence);
  // The value of ACle ("CheminMiseAJour", "CleMiseAJour") in AConfiguration,
  // on a line other than the first; empty when none.
  static QString ValeurConfiguration(const QString& AConfiguration, const QString& ACle);
  // Replaces the program's language configuration (tests); answers the one
  // it replaces, empty when it was not read.
  static QString DefinirConfiguration(const QString& AConfiguration);

  // Loads AFichier and switches the program to it: updates it first when an
  // update path is configured (a failed update is ignored: the local file
  // stays); loads it; asks each party to get ready, in registration order (a
  // refusal ends here, the module freed: false); attaches it to the
  // program's modules and tells each party to switch. False also when the
  // file cannot be loaded.
  static bool ChargerModuleDeRessources(const QString& AFichier);
  // NomModulePourLaLocale("", true) loaded, when it names a module; false
  // when it names none or the load failed.
  static bool ChargerModuleParDefaut();
};

}  // namespace ks
