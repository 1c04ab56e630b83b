// The calendars' service (TServiceCalendrier, the server side of
// IServiceCalendrier): named sets of periods that classes, TDs and options
// follow. One service per planning base, registered for the planning's
// clients, its numbers bound to the calendars' and user copies' tables and
// the whole row of Modifier to the calendars' table. The periods belong to
// the periods' service (IServicePeriode), reached through the base's list:
// a base without one refuses what needs periods
// (TResultatBaseContexteIncorrect).
//
// Creer ("Créer des calendriers"): a label (empty refused,
// TResultatBaseContexteIncorrect); a second default calendar refused
// (TResultatBaseModificationElementImpossible); the row starts as a copy of
// the model (its owner kept) or as the table's new row; then the three
// standard periods "Semestre 1" (weeks 1-15), "Semestre 2" (19-33) and
// "Année complète" (both), orders 1 to 3, with their colours. In a
// transaction of its own, so that a refused period leaves no calendar.
//
// DupliquerTableau: each source in a transaction of its own, copied under
// the first copy name no calendar has (30 characters, 100 tries) with
// exactly the source's periods (labels, weeks, orders, colours). The first
// failure leaves the method with its exception; the copies already made are
// answered (sorted) and kept. The result is always nil.
//
// Modifier ("Modifier des calendriers"): the row written from the client's
// record, but its ident and default flag stay the stored ones (and go back
// to the client); the default changes only through ModifierParDefaut, for an
// administrator of this data server (the server's own work passes) with the
// modification right. Naming the current default is answered (not raised)
// with TResultatBaseAffectationCalendrierParDefaut; a base without a default
// gets one. ModifierLibelle, ModifierProprietaire (an owner that is not a
// user copy refused; 0 none) and its bulk form need the modification right.
//
// Supprimer ("Supprimer des calendriers"): refused while a class, TD or
// option follows the calendar (TResultatBaseElementAffecteAAutreElement)
// and for the default calendar (the table's rule); otherwise its periods
// (through their service) and the row, in a transaction of its own. A
// teacher or a room naming the calendar does not keep it.
//
// What survives a crash: each operation is one transaction of the base (the
// call's, or its own nested in it): the base file's commit record of the call
// is written whole or not at all, so a calendar is kept with its periods or
// not at all.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its base.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceCalendrier : public TServiceKS, public virtual IServiceCalendrier {
  KS_CLASSE_DECLAREE(TServiceCalendrier, TServiceKS)
  KS_INTERFACES(IServiceCalendrier, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void Creer(const QString& ALibelle, uint32_t ANumeroModele, bool AEstParDefaut, uint32_t& ANumeroCree) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauCalendrier,
                                  TCardinalDynArray& ATableauCalendrierDupliques,
                                  TypeOptionOperationTableau AOption) override;
  void Modifier(uint32_t ANumeroCalendrier, TypeCalendrier& ACalendrier) override;
  void ModifierLibelle(uint32_t ANumeroCalendrier, const QString& ALibelle) override;
  Ptr<IResultat> ModifierParDefaut(uint32_t ANumeroCalendrier) override;
  Ptr<IResultat> ModifierProprietaire(uint32_t ANumeroCalendrier, uint32_t ANumeroProprietaire) override;
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t> ATableauCalendriers,
                                             uint32_t ANumeroProprietaire,
                                             TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroCalendrier) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCalendriers,
                                  TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceCalendrier();
void RetirerServiceCalendrier();

}  // namespace ks
