// The limiter of presence requests a UDP server answers: it counts the
// datagrams of each second of the time of day and, past the allowed number,
// refuses every datagram for a while, keeping the moments it did so.
//
// AutoriserSignalerPresence, for every datagram the server receives:
// 1. during a limitation: when more than DelaiLimitation... whole seconds
//    have passed since it started, it ends and the datagram is admitted;
//    otherwise refused;
// 2. otherwise, a datagram of another second (the seconds field of the time
//    of day, 0 to 59) than the one being counted starts counting that second
//    and is admitted;
// 3. otherwise the count grows by one and the datagram is admitted while the
//    count is at most NombreSignalerPresenceParSecondeMaximum;
// 4. beyond it a limitation starts now, its moment is recorded (the 20
//    newest are kept) and this datagram is still admitted.
// With the defaults (5 a second, 10 s) at most 7 datagrams pass in one
// second, then none until 11 whole seconds have passed.
//
// Since the count follows the seconds field, requests exactly one minute
// apart fall into the same counted second when nothing came in between.
//
// Time is the clock in force (core/system/Horloge.h).
//
// Threads: main thread only. Ownership: made by whoever runs the server
// (not owned by it).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TClassLimitationDemandeDePresence : public TObject {
  KS_CLASSE_DECLAREE(TClassLimitationDemandeDePresence, TObject)
 public:
  // The limitation events kept at most.
  static constexpr int32_t NombreMaxEvenements = 20;

  TClassLimitationDemandeDePresence();

  bool AutoriserSignalerPresence();
  // The events, newest first, each as its date and time (short format)
  // followed by ";".
  QString ProduireChainePourAffichageEvenementLimitationDemandeDePresence() const;
  // The same as an HTML table under the title "Saturation du serveur sur le
  // réseau local", with "<BR>" before and after; empty without an event.
  QString ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence() const;

  uint32_t NombreSignalerPresenceParSecondeMaximum() const { return FNombreSignalerPresenceParSecondeMaximum; }
  void SetNombreSignalerPresenceParSecondeMaximum(uint32_t AValeur) {
    FNombreSignalerPresenceParSecondeMaximum = AValeur;
  }
  uint32_t DelaiLimitationPourLesDemandesDePresenceEnSecondes() const {
    return FDelaiLimitationPourLesDemandesDePresenceEnSecondes;
  }
  void SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(uint32_t AValeur) {
    FDelaiLimitationPourLesDemandesDePresenceEnSecondes = AValeur;
  }
  bool SignalerPresenceEnLimitation() const { return FSignalerPresenceEnLimitation; }
  // The moments of the limitations, newest first (unique, at most 20).
  const std::vector<TDateTime>& Evenements() const { return FEvenements; }

 private:
  void EnregistrerEvenement(TDateTime AHeure);

  uint32_t FNombreSignalerPresenceParSecondeMaximum = 5;
  uint32_t FDelaiLimitationPourLesDemandesDePresenceEnSecondes = 10;
  uint32_t FNombreSignalerPresenceDansSecondeCourante = 0;
  uint16_t FSecondeCourantePourSignalerPresence = 0;
  bool FSignalerPresenceEnLimitation = false;
  TDateTime FDateSortieLimitationSignalerPresence = 0;
  std::vector<TDateTime> FEvenements;
};

}  // namespace ks
