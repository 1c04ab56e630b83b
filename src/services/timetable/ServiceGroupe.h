// The groups' service (TServiceGroupe, the server side of IServiceGroupe):
// the resources' service (ServiceRessource.h) registered under the groups'
// own interface, with its bindings first. A group gathers components
// (classes, TDs, options) by composition relations; its courses concern
// every component, and its grading services are extended to them.
//
// VerifierAjoutComposante says whether component C may join group G, the
// first test that fails giving its code: 6 C is G; 1 C not a class, TD or
// option, or G not a group; 2 C, a part of C or the class of C already a
// component of G (a class and its TD would count its students twice); 3
// their timetables clash over the year (which also covers a placed course
// of C meeting one of G's); 5 G has grading services and the class C is
// graded in has no grading period; 0 C may join.
//
// AjouterComposante: kinds (TResultatBaseContexteIncorrect), the check
// (TResultatBaseCreationImpossible), the relation; then each course of G
// that is not a father: one protected against the caller refuses
// (TResultatBaseCreationImpossible), the others take C on G's weeks
// through the course service when C's differ; each grading service of G
// without assessments takes C, one with assessments that C is not in loses
// G (the grading services' service). SoustraireComposante: the relation
// removed (the modification rights of both kinds), C taken off G's courses
// that are not fathers on G's weeks, and off G's grading services without
// assessments. TransfererComposante: both in one transaction. Each in a
// transaction of its own: a refusal anywhere leaves the base as it was.
//
// Threads: the main thread. Ownership: as TServiceRessource.
#pragma once

#include <QString>
#include <cstdint>

#include "model/interfaces/ServiceKS_Groupe.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

class TServiceGroupe : public TServiceRessource, public virtual IServiceGroupe {
  KS_CLASSE_DECLAREE(TServiceGroupe, TServiceRessource)
  KS_INTERFACES(IServiceGroupe, IServiceRessource, IInvokable)
 public:
  using TServiceRessource::TServiceRessource;

  void Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, const TColor& ACouleur,
             uint32_t& ANumeroCree) override;
  void AjouterComposante(uint32_t ANumeroRessource, uint32_t ANumeroGroupe) override;
  void SoustraireComposante(uint32_t ANumeroRessource, uint32_t ANumeroGroupe) override;
  void TransfererComposante(uint32_t ANumeroGroupeOrigine, uint32_t ANumeroComposante,
                            uint32_t ANumeroGroupeDestinataire) override;

  // The code of the composition check (see above); 0: C may join G.
  int32_t VerifierAjoutComposante(uint32_t AComposante, uint32_t AGroupe);

 protected:
  void DeclarerProxies() override;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceGroupe();
void RetirerServiceGroupe();

}  // namespace ks
