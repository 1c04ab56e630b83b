// The families' services: TServiceFamille (IServiceFamille: families, the
// kinds of element they admit, the assignments of elements to sub-families)
// and TServiceSousFamille (IServiceSousFamille: the sub-families of a
// family).
//
// Kinds. The grading periods and grading calendars go together: a creation
// and every single change of kinds add or remove both. A kind beyond the
// fourteen (a byte or a bit a peer sent) is refused with ERangeError "Valeur
// hors limites" before anything is read; an assignment names an element
// that exists in its kind's table (a resource of that kind for teachers,
// classes and rooms), else EExceptionArticleInexistant, resp.
// TResultatBaseContexteIncorrect; a kind the family does not admit,
// TResultatBaseContexteIncorrect.
//
// Assignments. A parent course, and a grading period that belongs to a
// calendar, are refused (TResultatBaseModificationElementImpossible); an
// assignment of a grading calendar is copied to each of its periods. Every
// creation or removal of a course's assignment is written to the course
// journal (TO_CoursFamille); the operations on assignments run inside that
// user operation.
//
// Rights (the services' policy, README). Changing a family or a sub-family
// (creation, name, publication, owner, kinds, deletion) needs a profile that
// may change the base (not a consultation profile). Changing an element's
// assignments needs one of the rights of the element's kind: its creation,
// modification or deletion right (the services that create, split or
// delete an element carry its assignments along, inside their own call);
// the companies' and supervisors' kinds need the internships' access, the
// grading kinds the grading calendars' right, the panels theirs.
//
// Fixed rows. While the configuration's apprentice-training-centre mode is
// on, the family "CFA" can be neither renamed nor deleted nor lose
// "Matière" (TResultatBaseModifArticleParDefautFamilles, through ModifierGenres
// and EnleverGenre alike), and its sub-families T1, T2, T3, A1 and A2 can be
// neither renamed nor deleted (TResultatBaseArticleParDefaut).
//
// Transactions: ModifierGenres, the deletions of a family and of a
// sub-family, and DupliquerPourLElementDuGenre run in one transaction of
// their own; the others in the call's.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/services/DerniereOperationCours.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiClientServeur_;
struct TypeRelationFamille;

class TServiceFamille : public TServiceReferenceKS, public virtual IServiceFamille {
  KS_CLASSE_DECLAREE(TServiceFamille, TServiceReferenceKS)
  KS_INTERFACES(IServiceFamille, IInvokable)
 public:
  TServiceFamille(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const TypeGenresFamilles& AGenres, const QString& ANom, uint32_t& ANumeroCree) override;
  void AjouterSousFamilleAElement(uint32_t ANumeroSousFamille, TypeGenreFamilles AGenreFamille,
                                  uint32_t ANumeroArticle, uint32_t& ANumeroCree) override;
  Ptr<IResultat> AffecterSousFamillesElements(TypeGenreFamilles AGenreElements, uint32_t ANumeroFamille,
                                              std::span<const uint32_t> ATableauArticles,
                                              std::span<const uint32_t> ATableauSousFamillesCocheVerte,
                                              std::span<const uint32_t> ATableauSousFamillesCocheGrise,
                                              TypeOptionOperationTableau AOption) override;
  void DupliquerPourLElementDuGenre(uint32_t ANumeroElementADupliquer, TypeGenreFamilles AGenreFamille,
                                    uint32_t ANumeroNouvelElement) override;
  void ModifierNom(uint32_t ANumeroFamille, const QString& ANom) override;
  void ModifierPublication(uint32_t ANumeroFamille, bool AEstPublie) override;
  void ModifierProprietaire(uint32_t ANumeroFamille, uint32_t ANumeroProprietaire) override;
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t> ATableauFamilles, uint32_t ANumeroProprietaire,
                                             TypeOptionOperationTableau AOption) override;
  void AjouterGenre(uint32_t ANumeroFamille, TypeGenreFamilles AGenre) override;
  Ptr<IResultat> ModifierGenres(uint32_t ANumeroFamille, const TypeGenresFamilles& AGenresAjoutes,
                                const TypeGenresFamilles& AGenresSoustraits,
                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierGenresTableau(std::span<const uint32_t> ATableauFamilles,
                                       const TypeGenresFamilles& AGenresAjoutes,
                                       const TypeGenresFamilles& AGenresSoustraits,
                                       TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroFamille) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauFamilles,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTableauRelationsFamille(std::span<const uint32_t> ATableauRelationsFamilles,
                                                  TypeOptionOperationTableau AOption) override;
  void EnleverSousFamilleAElement(uint32_t ANumeroSousFamille, TypeGenreFamilles AGenreFamille,
                                  uint32_t ANumeroArticle) override;
  Ptr<IResultat> EnleverSousFamillesAElementDuGenre(TypeGenreFamilles AGenreFamille, uint32_t ANumeroArticle,
                                                    TypeOptionOperationTableau AOption) override;
  void EnleverGenre(uint32_t ANumeroFamille, TypeGenreFamilles AGenre) override;

  // The rights refusal unless the connected user may change families.
  void ExigerDroitFamilles();
  // The rights refusal unless he holds one of the rights of kind AGenre.
  void ExigerDroitGenre(TypeGenreFamilles AGenre);

 private:
  TNotifieurDebutFinOperationCours OuvrirOperation();
  void JournaliserCours(TypeGenreFamilles AGenre, uint32_t AElement);
  // The table of the elements of kind AGenre, nil when it has none.
  TXiClientServeur_* TableDuGenre(TypeGenreFamilles AGenre);
  // The element exists in the table of its kind (a resource of the kind);
  // VerifierElementDans with that table (TableDuGenre) already found.
  void VerifierElement(TypeGenreFamilles AGenre, uint32_t AElement);
  void VerifierElementDans(TXiClientServeur_* ATable, TypeGenreFamilles AGenre, uint32_t AElement);
  // The family of ASousFamille, which must admit AGenre.
  uint32_t FamilleAdmettant(uint32_t ASousFamille, TypeGenreFamilles AGenre);
  uint32_t AjouterSansDroit(uint32_t ASousFamille, TypeGenreFamilles AGenre, uint32_t AElement);
  // The same once the sub-family's family AFamille is known to admit AGenre,
  // with the kind's table (TableDuGenre) and the new row ANeuve initialised.
  uint32_t AjouterLien(uint32_t AFamille, uint32_t ASousFamille, TypeGenreFamilles AGenre, uint32_t AElement,
                       TXiClientServeur_* ATable, const TypeRelationFamille& ANeuve);
  // What AjouterLien checks before it writes: the element in its kind's
  // table, neither a parent course nor a period of a grading calendar.
  void VerifierNouveauLien(TXiClientServeur_* ATable, TypeGenreFamilles AGenre, uint32_t AElement);
  void EnleverRelation(uint32_t ARelation);
  void SupprimerSansDroit(uint32_t AFamille);
  void ModifierGenreSansDroit(uint32_t AFamille, TypeGenreFamilles AGenre, bool AAjout);
  Ptr<IResultat> ModifierGenresSansDroit(uint32_t AFamille, const TypeGenresFamilles& AAjoutes,
                                         const TypeGenresFamilles& ASoustraits, TypeOptionOperationTableau AOption);
};

class TServiceSousFamille : public TServiceReferenceKS, public virtual IServiceSousFamille {
  KS_CLASSE_DECLAREE(TServiceSousFamille, TServiceReferenceKS)
  KS_INTERFACES(IServiceSousFamille, IInvokable)
 public:
  TServiceSousFamille(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t ANumeroFamille, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroSousFamille, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroSousFamille) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauSousFamilles,
                                  TypeOptionOperationTableau AOption) override;

 private:
  void ExigerDroit();
  void SupprimerSansDroit(uint32_t ASousFamille);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesFamille();
void RetirerServicesFamille();

}  // namespace ks
