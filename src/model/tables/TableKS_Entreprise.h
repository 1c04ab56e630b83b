// The companies that take students as interns, their internship supervisors,
// and the two short lists that qualify them: the activities of companies and
// the functions a person holds in a company.
//
// A company and a supervisor carry an owner (the user copy of whoever made
// the row; 0 for none); like every owner field it allows 0 and the verifier
// writes 0 over a dangling owner, so losing a user copy never deletes a
// company. A supervisor belongs to one company (required), which cannot be
// deleted while a supervisor names it; a company has at most one supervisor
// of a given name and first names. Two companies may share a name.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeActiviteEntreprise {
  uint32_t Ident = 0;
  QString Nom{};  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeActiviteEntreprise)

KS_TABLE_EXTERNE(TypeActiviteEntreprise)
class TXiActiviteEntreprise_Base : public TXiSchema<TypeActiviteEntreprise> {
  KS_TABLE_SCHEMA(TXiActiviteEntreprise_Base, TypeActiviteEntreprise)
  TIndexComparaison<TypeActiviteEntreprise>* IndexNom() const { return Index(0); }
};

class TXiActiviteEntreprise : public TXiActiviteEntreprise_Base {
  KS_TABLE(TXiActiviteEntreprise, TXiActiviteEntreprise_Base)
  // Only an activity no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

struct TypeFonctionDansEntreprise {
  uint32_t Ident = 0;
  QString Nom{};  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeFonctionDansEntreprise)

KS_TABLE_EXTERNE(TypeFonctionDansEntreprise)
class TXiFonctionDansEntreprise_Base : public TXiSchema<TypeFonctionDansEntreprise> {
  KS_TABLE_SCHEMA(TXiFonctionDansEntreprise_Base, TypeFonctionDansEntreprise)
  TIndexComparaison<TypeFonctionDansEntreprise>* IndexNom() const { return Index(0); }
};

class TXiFonctionDansEntreprise : public TXiFonctionDansEntreprise_Base {
  KS_TABLE(TXiFonctionDansEntreprise, TXiFonctionDansEntreprise_Base)
  // The function of that name; 0 when none.
  uint32_t NumeroParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }
  // Only a function no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

// The contact person of a company.
struct TypeResponsableEntreprise {
  uint32_t NumeroCivilite = 0;  // TableKS_Civilite, 0: none
  QString Nom{};
  QString Prenoms{};
  uint32_t NumeroFonction = 0;  // TableKS_FonctionDansEntreprise, 0: none
  QString Email{};
  QString TelephoneFixe{};
  TypeTelephonePortable TelephonePortable{};
  QString Fax{};
};
KS_TYPE_RECORD_DECLAREE(TypeResponsableEntreprise)

struct TypeEntreprise {
  uint32_t Ident = 0;
  QString Nom{};
  TypeAdresse Adresse{};
  QString TelephoneFixe{};
  TypeTelephonePortable TelephonePortable{};
  QString Fax{};
  uint32_t NumeroActiviteEntreprise = 0;  // TableKS_ActiviteEntreprise, 0: none
  QString APE{};                            // the company's activity code
  TypeResponsableEntreprise Responsable{};
  uint32_t Proprietaire = 0;  // owning user copy, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeEntreprise)

KS_TABLE_EXTERNE(TypeEntreprise)
class TXiEntreprise_Base : public TXiSchema<TypeEntreprise> {
  KS_TABLE_SCHEMA(TXiEntreprise_Base, TypeEntreprise)
  // The companies of that name, activity, owner, in index order.
  TCardinalDynArray IdentsParNom(const QString& ANom) { return TrouverNumeros(Index(0), ANom); }
  TCardinalDynArray IdentsParActivite(uint32_t AActivite) { return TrouverNumeros(Index(1), AActivite); }
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) { return TrouverNumeros(Index(3), AProprietaire); }
};

class TXiEntreprise : public TXiEntreprise_Base {
  KS_TABLE(TXiEntreprise, TXiEntreprise_Base)

 protected:
  // Proprietaire: the connected user's copy (0 without one).
  void InitialiserNouveau(TypeEntreprise& ARecord) override;
};

struct TypeMaitreDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroCivilite = 0;  // TableKS_Civilite, 0: none
  QString Nom{};
  QString Prenoms{};
  QString Email{};
  QString TelephoneFixe{};
  TypeTelephonePortable TelephonePortable{};
  QString Fax{};
  uint32_t NumeroEntreprise = 0;  // TableKS_Entreprise, required
  uint32_t NumeroFonction = 0;    // TableKS_FonctionDansEntreprise, 0: none
  uint32_t Proprietaire = 0;      // owning user copy, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeMaitreDeStage)

KS_TABLE_EXTERNE(TypeMaitreDeStage)
class TXiMaitreDeStage_Base : public TXiSchema<TypeMaitreDeStage> {
  KS_TABLE_SCHEMA(TXiMaitreDeStage_Base, TypeMaitreDeStage)
  // The supervisor of that name and first names in the company; 0 when none.
  uint32_t NumeroParNomPrenomsEntreprise(const QString& ANom, const QString& APrenoms, uint32_t AEntreprise) {
    return TrouverPremier(Index(0), ANom, APrenoms, AEntreprise);
  }
  // The supervisors of a company, in index order.
  TCardinalDynArray IdentsParEntreprise(uint32_t AEntreprise) { return TrouverNumeros(Index(3), AEntreprise); }
};

class TXiMaitreDeStage : public TXiMaitreDeStage_Base {
  KS_TABLE(TXiMaitreDeStage, TXiMaitreDeStage_Base)

 protected:
  // Proprietaire: the connected user's copy (0 without one).
  void InitialiserNouveau(TypeMaitreDeStage& ARecord) override;
};

}  // namespace ks
