// The grading calendars' service (TServiceCalendrierNotation): the only
// writer of the grading calendars. A calendar is a named set of grading
// periods; it works on its periods only through the grading periods' service
// of the base's proxy list (services/grading/ServicePeriodeNotation.h), so
// that their rules (dates, classes, modules, families) hold.
//
// Creer makes the calendar with two halves of the base's year (from the first
// date D of the time parameters: D to D + 181 and D + 182 to D + 363, light
// yellow and light green); CreerArticlesExemples the five example calendars
// and three periods outside any calendar of a new base; DupliquerTableau
// copies calendars with their periods under free copy names ("<label> -
// Copie", then "<label> - Copie  (2)"..., 30 characters at most, 100 tries);
// Supprimer refuses a calendar a class uses (TResultatBaseSuppressionElement
// Impossible) and otherwise deletes its periods, then the calendar.
//
// Rights. "Gérer les calendriers et périodes de notation" for every
// operation; refused before anything is written.
//
// Transactions. Creer and CreerArticlesExemples open none of their own (the
// caller's call transaction undoes a half-made calendar); each calendar of
// DupliquerTableau, ModifierProprioCalendriers and Supprimer runs in a nested
// transaction of its own, none around the loop. DupliquerTableau: a failing
// calendar is recorded in a creation result against its number as the option
// says; the copies made before it stay in ATableauCalendriersNotationDupliques.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceCalendrierNotation : public TServiceKS, public virtual IServiceCalendrierNotation {
  KS_CLASSE_DECLAREE(TServiceCalendrierNotation, TServiceKS)
  KS_INTERFACES(IServiceCalendrierNotation, IInvokable)
 public:
  TServiceCalendrierNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void CreerArticlesExemples() override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauCalendriersNotation,
                                  TCardinalDynArray& ATableauCalendriersNotationDupliques,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierLibelle(uint32_t ANumeroCalendrierNotation, const QString& ALibelle) override;
  Ptr<IResultat> ModifierProprioCalendriers(std::span<const uint32_t> ATableauCalendriersNotation,
                                            uint32_t ANumeroCopieUtilisateur,
                                            TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ATableauCalendriersNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The right, then a new calendar row labelled ALibelle; its number.
  uint32_t CreerCalendrier(const QString& ALibelle);
  // A period of the calendar through the periods' service, coloured unless ACouleur < 0.
  uint32_t CreerPeriode(uint32_t ACalendrier, const QString& ALibelle, TDateTime ADebut, TDateTime AFin,
                        int64_t ACouleur);
  // The first date of the base's year.
  TDateTime PremiereDate();
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceCalendrierNotation();
void RetirerServiceCalendrierNotation();

}  // namespace ks
