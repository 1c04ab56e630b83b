// The teacher statuses (TServiceStatutProfesseur) and two parameter sets of
// the base: the statuses' settings (TServiceParametresStatutProfesseur) and
// the base's properties (TServiceParametresPropriete).
//
// Rights (the services' policy, README): every change of a status or of the
// statuses' settings needs the modification right of teachers; the base's
// properties (hosted installation, product options, verification needed)
// need an administrator of the data server. A refusal raises the rights
// refusal before anything is read.
//
// Statuses:
//  - a status of quota 0 is refused (Creer, ModifierQuotite: the context
//    refusal): every teacher's split divides by it;
//  - the statuses a new base is made with are protected: their name and
//    values refuse changes (TResultatBaseArticleParDefaut), and so does
//    their deletion; whether one is the default may still change (the base's
//    own creation marks one of them so);
//  - ModifierDefaut with True makes the status the only default (the others
//    lose the flag; with none yet, it simply becomes it); False clears it;
//  - ModifierDomaineApplication writes only when the weeks differ; the bulk
//    form keeps each element's weeks to 1..52;
//  - Supprimer moves the status's teachers, in resource order, to the status
//    nearest to the ratio 0.4887 among the OTHER statuses (through the
//    teachers' service, with their weekly quotas), deletes the status, and
//    when it was the default makes the status nearest to 0.4887 of those
//    left the default (none left: no default). Teachers with no other status
//    to go to make the deletion fail. It runs in its own transaction: a
//    failure anywhere leaves the base as it was.
//
// A status number that designates no row raises EExceptionArticleInexistant.
// The parameter setters write nothing when the value is unchanged.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_ParametresPropriete.h"
#include "model/interfaces/ServiceKS_ParametresStatutProfesseur.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiStatutProfesseur;
struct IParametresStatutProfesseurRW;
struct IParametresProprietesRW;

class TServiceStatutProfesseur : public TServiceReferenceKS, public virtual IServiceStatutProfesseur {
  KS_CLASSE_DECLAREE(TServiceStatutProfesseur, TServiceReferenceKS)
  KS_INTERFACES(IServiceStatutProfesseur, IInvokable)
 public:
  // The ratio (x 10000) whose nearest status takes over the teachers of a
  // deleted one, and becomes the default after a deleted default.
  static constexpr int32_t cRapportDeRemplacement = 4887;

  TServiceStatutProfesseur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, int32_t AQuotite, int32_t AT1, int32_t AT3, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroStatutProfesseur, const QString& ANom) override;
  void ModifierQuotite(uint32_t ANumeroStatutProfesseur, int32_t AQuotite) override;
  void ModifierT1(uint32_t ANumeroStatutProfesseur, int32_t AT1) override;
  void ModifierT2Forfait(uint32_t ANumeroStatutProfesseur, int32_t AT2Forfait) override;
  void ModifierT3(uint32_t ANumeroStatutProfesseur, int32_t AT3) override;
  void ModifierDefaut(uint32_t ANumeroStatutProfesseur, bool ADefaut) override;
  void ModifierMaxT1ParSemaine(uint32_t ANumeroStatutProfesseur, int32_t AMaxT1) override;
  void ModifierMaxT1ParCycle(uint32_t ANumeroStatutProfesseur, int32_t AMaxT1) override;
  void ModifierDomaineApplication(uint32_t ANumeroStatutProfesseur, const TypeDomaine& ADomaine) override;
  Ptr<IResultat> ModifierDomaineApplicationTableau(std::span<const uint32_t> ATableauStatutsProf,
                                                   const TypeDomaine& ADomAAjouter, const TypeDomaine& ADomAEnlever,
                                                   TypeOptionOperationTableau AOption) override;
  void ModifierQuotiteHebdo(uint32_t ANumeroStatutProfesseur, int32_t AQuotite) override;
  void Supprimer(uint32_t ANumeroStatutProfesseur) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauStatuts, TypeOptionOperationTableau AOption) override;

  // The status whose ratio x 10000 is nearest to AValeur, AExclu left out
  // (the table's rule otherwise: number order, below AValeur itself, the
  // first of equal distances); 0 when none.
  uint32_t StatutParRapportHors(int32_t AValeur, uint32_t AExclu) const;

 private:
  // The right, then the modifiability (a protected status refuses), then AModifier on the row, written.
  template <class F>
  void ModifierValeur(uint32_t ANumero, F&& AModifier);
  TXiStatutProfesseur* FTable;
};

class TServiceParametresStatutProfesseur : public TServiceReferenceKS,
                                           public virtual IServiceParametresStatutProfesseur {
  KS_CLASSE_DECLAREE(TServiceParametresStatutProfesseur, TServiceReferenceKS)
  KS_INTERFACES(IServiceParametresStatutProfesseur, IInvokable)
 public:
  TServiceParametresStatutProfesseur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS);

  void ModifierNbMoisParDefaut(int32_t ANbMois) override;
  void ModifierT3MinParDefaut(int32_t AT3Min) override;
  void ModifierCycleT1(int32_t ACycleT1) override;
  void ModifierSeuilHSS(int32_t ASeuil) override;
  void ModifierMaxHSS(int32_t ASeuil) override;
  void ModifierSeuilHSA(int32_t ASeuil) override;
  void ModifierMaxHSA(int32_t ASeuil) override;

 private:
  // The right checked, the base's set.
  IParametresStatutProfesseurRW& Jeu();
};

class TServiceParametresPropriete : public TServiceReferenceKS, public virtual IServiceParametresPropriete {
  KS_CLASSE_DECLAREE(TServiceParametresPropriete, TServiceReferenceKS)
  KS_INTERFACES(IServiceParametresPropriete, IInvokable)
 public:
  TServiceParametresPropriete(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                              TBaseXiKS* ABaseXiKS);

  void ModifierVersionHebergee(bool AVersionHebergee) override;
  void ModifierVersionVS(const TypeOptionsVS& AOptionsVS) override;
  void ModifierVerificationBaseNecessaire(bool AVerifBaseNecessaire) override;

 private:
  // An administrator of the data server checked, the base's set.
  IParametresProprietesRW& Jeu();
};

// The makers of the three services in the base's creation table (the
// services library's start and end).
void EnregistrerServicesStatutsProfesseurs();
void RetirerServicesStatutsProfesseurs();

}  // namespace ks
