// The letterheads' service (TServiceEntete: IServiceEntete with its common
// layer IServiceEnteteCP): the block printed at the top of letters, edited
// field by field or whole. The main letterhead cannot be deleted
// (TResultatBaseArticleParDefaut); a letterhead a template or a sent letter
// still names is refused by the table.
//
// Every change checks that the row exists and that the table lets it be
// modified (EExceptionArticleInexistant, TResultatBaseArticleParDefaut), the
// whole-row rewriting (ModifierSurModele) included, which keeps the row's
// Ident whatever the record holds. A line number outside 1 to 5 (a font
// outside 1 and 2) changes nothing and reports nothing; an alignment outside
// its values is ERangeError "Valeur hors limites". _Supprimer runs in a
// transaction of its own, Supprimer in the caller's. No operation tests a
// profile right.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Entete.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiEntete;

class TServiceEntete : public TServiceReferenceKS, public virtual IServiceEntete {
  KS_CLASSE_DECLAREE(TServiceEntete, TServiceReferenceKS)
  KS_INTERFACES(IServiceEntete, IServiceEnteteCP, IInvokable)
 public:
  TServiceEntete(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroEntete, const QString& ALibelle) override;
  void ModifierAfficherLeLogo(uint32_t ANumeroEntete, bool AAfficherLeLogo) override;
  void ModifierTailleR(uint32_t ANumeroEntete, uint32_t ATailleR) override;
  void ModifierTailleB(uint32_t ANumeroEntete, uint32_t ATailleB) override;
  void ModifierAfficherLeTexte(uint32_t ANumeroEntete, bool AAfficherLeTexte) override;
  void ModifierProportions(uint32_t ANumeroEntete, bool AProportions) override;
  void ModifierAffichageADroite(uint32_t ANumeroEntete, bool AAffichageADroite) override;
  void ModifierAffichageCadre(uint32_t ANumeroEntete, bool AAffichageCadre) override;
  void ModifierTexte(uint32_t ANumeroEntete, uint32_t AIndex, const QString& ATexte) override;
  void ModifierAutorisationTexte(uint32_t ANumeroEntete, uint32_t AIndex, bool AAutorisationTexte) override;
  void ModifierPolice(uint32_t ANumeroEntete, uint32_t AIndex, const QString& APolice) override;
  void ModifierHeight(uint32_t ANumeroEntete, uint32_t AIndex, uint16_t AHeight) override;
  void ModifierStyle(uint32_t ANumeroEntete, uint32_t AIndex, uint16_t AStyle) override;
  void ModifierCouleur(uint32_t ANumeroEntete, uint32_t AIndex, int32_t ACouleur) override;
  void ModifierAlignementTexte(uint32_t ANumeroEntete, TypeAlignementTexte AAlignementTexte) override;
  void ModifierLogo(uint32_t ANumeroEntete, const TByteDynArray& ALogo) override;
  void SupprimerLogo(uint32_t ANumeroEntete) override;
  void _Supprimer(uint32_t ANumeroEntete) override;
  Ptr<IResultat> _SupprimerTableau(std::span<const uint32_t> ATableauEntetes, TypeOptionOperationTableau AOption) override;
  void CreerSurModele(const TypeEntete& AEntete, uint32_t& ANumeroCree) override;
  void ModifierSurModele(uint32_t ANumeroEntete, const TypeEntete& AEntete) override;
  void Supprimer(uint32_t ANumeroEntete) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauEntetes, TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The row checked modifiable, read, changed by AChanger, written.
  template <class F>
  void Changer(uint32_t ANumeroEntete, F&& AChanger);

  TXiEntete* FEntetes;  // not owned
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServiceEntete();
void RetirerServiceEntete();

}  // namespace ks
