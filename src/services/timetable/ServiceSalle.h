// The rooms' service (TServiceSalle, the server side of IServiceSalle): the
// resources' service (ServiceRessource.h) registered under the rooms' own
// interface, with its bindings first, and what only rooms have: the number
// of rooms a row stands for (a room group above 1, its rooms linked to it
// by composition relations), the site, the openness to booking requests and
// the hourly cost.
//
// Rights. Every change needs "Modifier des salles" (the hourly cost also
// the rooms' hourly-cost right); a room protected against the caller (the
// server's own work passes) refuses with TResultatBaseArticleProtege. The
// changes of a group's rooms (ModifierGroupeDeSalleDuTableau,
// DissocierLesSallesDuGroupe) ask the same right. A resource of another
// kind is refused with TResultatBaseContexteIncorrect.
//
// The number of rooms (AnalyserModificationNombreSalles decides, placement/
// ressources/AnalyseSalles.h): 0 or less refused (TResultatBaseModificationImpossible);
// a room becoming a group first loses its logisticians (the staff service);
// a room that keeps some is refused (TResultatBaseModificationImpossible)
// rather than left unchanged without a word; the other refusals raise
// their own results (a room in a group, too few rooms for the group's
// courses, a group with rooms, several of its rooms used at once).
//
// The site: the same site writes nothing; a new one reports the room's
// courses without a site of their own as changed on their resources, and a
// group's rooms follow it. The group of rooms: a group needs a number of
// rooms above 1 with room left for those given; each room leaves its former
// group; a room smaller than the group (0: no limit), or of another site,
// is refused; group 0 only takes the rooms out. One transaction: a refused
// room leaves every room where it was.
//
// Threads: the main thread. Ownership: as TServiceRessource.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Salle.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

class TServiceSalle : public TServiceRessource, public virtual IServiceSalle {
  KS_CLASSE_DECLAREE(TServiceSalle, TServiceRessource)
  KS_INTERFACES(IServiceSalle, IServiceRessource, IInvokable)
 public:
  using TServiceRessource::TServiceRessource;

  void Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, uint32_t& ANumeroCree) override;
  Ptr<IResultat> ModifierNBSalleDuTableau(std::span<const uint32_t> ATableauRessources, int32_t ANbSalle,
                                          TypeOptionOperationTableau AOption) override;
  void ModifierNombreSalles(uint32_t ANumeroRessource, int32_t ANombreSalles) override;
  void ModifierSite(uint32_t ANumeroRessource, uint32_t ANumeroSite) override;
  Ptr<IResultat> ModifierSiteDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroSite,
                                       TypeOptionOperationTableau AOption) override;
  void ModifierGroupeDeSalleDuTableau(std::span<const uint32_t> ATableauSalles, uint32_t ANumeroGroupe,
                                      TypeOptionOperationTableau AOption) override;
  void DissocierLesSallesDuGroupe(uint32_t ANumeroRessource) override;
  Ptr<IResultat> ModifierAccessibleALaReservationTableau(std::span<const uint32_t> ATableauRessources,
                                                         bool AAccessible, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoutHoraire(uint32_t ANumeroRessource, uint32_t ANumeroCout) override;
  Ptr<IResultat> ModifierCoutHoraireTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroCout,
                                            TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The room's row after the rooms' right and its protection; a resource
  // of another kind refused.
  TypeRessource LireSalleModifiable(uint32_t ASalle);
};

// The colour of a new room (grey).
constexpr TColor cCouleurNouvelleSalle = 0x808080;

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceSalle();
void RetirerServiceSalle();

}  // namespace ks
