// The frame of the settings services of a planning base (automatic exports
// and imports, backups and archives, configuration, web publication): each
// forwards the values it receives to the setters of one parameter set of the
// base (or to one table), which ignore an unchanged value and record a
// changed one as one parameter command, announced to the set's subscribers.
//
// What the frame adds to the forwarding (the services' policy, README):
//  - ExigerAdministrateur: the right of the settings that govern where the
//    automatic tasks write and read, and of the web publication: an
//    administrator of this data server, or the server's own work (no user
//    connected: the tasks store their counters, the base's load brings the
//    publication tree up to date);
//  - the checks of a value before anything is set (a refused value leaves the
//    set and the base as they were):
//      * a folder other than the stored one is empty or lies under a root of
//        its kind (model/parametres/RacinesTachesAuto.h), else
//        ENomFichierRefuse naming it;
//      * a file name, an extension or a saved format's name other than the
//        stored one is empty or one bare file name
//        (core/system/CheminsSousRacine.h), else ENomFichierRefuse;
//      * an enumeration value outside its enumeration, an hour outside the
//        day [0, 1), a date before 0 (or not a number), an interval below
//        one hour, a count outside its bounds: ERangeError "Valeur hors
//        limites".
//    An unchanged folder or name passes (it writes nothing): a folder
//    written by an older base on another host can be sent back as it is.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TParametresBase;

class TServiceReglagesKS : public TServiceReferenceKS {
  KS_CLASSE_DECLAREE(TServiceReglagesKS, TServiceReferenceKS)
 public:
  using TServiceReferenceKS::TServiceReferenceKS;

  // Raises ERangeError "Valeur hors limites".
  [[noreturn]] static void LeverHorsLimites();
  // The checks above (nothing when the value is sound).
  static void VerifierHeure(TDateTime AHeure);
  static void VerifierDate(TDateTime ADate);
  static void VerifierBornes(int64_t AValeur, int64_t AMinimum, int64_t AMaximum);
  template <class E>
  static void VerifierEnumeration(E AValeur) {
    if (std::size_t(AValeur) >= NombreValeursEnum(static_cast<E*>(nullptr))) LeverHorsLimites();
  }
  static void VerifierNomFichier(const QString& AActuel, const QString& ANouveau);
  // ANouveau against the roots of AGenre for the base whose file AJeu's
  // persistence names.
  static void VerifierRepertoire(const QString& AActuel, const QString& ANouveau, TypeRacineTacheAuto AGenre,
                                 TParametresBase* AJeu);

 protected:
  // Whether the call is the server's own work (no user connected).
  bool TravailServeur() const;
  // The rights refusal unless the server's own work or an administrator of this data server.
  void ExigerAdministrateur();
  // The set of slot ASlot as its read-write interface I; the context
  // refusal when the base has none.
  template <class I>
  I& JeuParametres(TypeParametresKS ASlot) {
    auto* jeu = dynamic_cast<I*>(BaseXiKS()->Parametres(ASlot));
    if (!jeu) LeverContexteIncorrectReglages();
    return *jeu;
  }
  [[noreturn]] static void LeverContexteIncorrectReglages();
};

}  // namespace ks
