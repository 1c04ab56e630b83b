// The internships of the students: one row per internship of a student in a
// company under a supervisor (either may be unstated, 0), followed by a tutor
// teacher and a teacher in charge; the date periods of each internship, the
// documents attached to it (external files, stored in a sub-folder
// named after the internship's Ident), the benefits in kind an
// intern may receive and the benefits of each internship.
//
// A student has at most one internship per company and supervisor (0
// counting as a value). A new internship's pay is in the currency of hourly
// costs of the base's configuration, read at each creation. An internship
// cannot be deleted while a period, a document or a benefit names it.
//
// The name of a document's file comes from the client: it must be a bare file
// name (CheminDocument refuses anything else with ENomFichierRefuse), so that
// the stored path "<ident>\<name>" stays under the internship's sub-folder.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/parametres/TypesParametres.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct IConfigurationModele;

// The kind of the external files of internship documents.
inline constexpr uint32_t cGenreFichierExterneDocumentDeStage = 9;

struct TypeStage {
  uint32_t Ident = 0;
  uint32_t NumeroEtudiant = 0;               // TableKS_Eleve, required
  uint32_t NumeroEntreprise = 0;             // TableKS_Entreprise, 0: not stated
  uint32_t NumeroMaitreDeStage = 0;          // TableKS_MaitreDeStage, 0: not stated
  QString Sujet{};
  uint32_t NumeroEnseignantTuteur = 0;       // a resource, 0: none
  uint32_t NumeroEnseignantResponsable = 0;  // a resource, 0: none
  double RemunerationMensuelle = 0;
  TypeDevise Devise = TypeDevise::DCH_Euro;
};
KS_TYPE_RECORD_DECLAREE(TypeStage)

KS_TABLE_EXTERNE(TypeStage)
class TXiStage_Base : public TXiSchema<TypeStage> {
  KS_TABLE_SCHEMA(TXiStage_Base, TypeStage)
  // The internship of the student with that company and supervisor; 0 when none.
  uint32_t NumeroParEtudiantEntrepriseMaitre(uint32_t AEtudiant, uint32_t AEntreprise, uint32_t AMaitre) {
    return TrouverPremier(Index(0), AEtudiant, AEntreprise, AMaitre);
  }
  // The internships of a student, company, supervisor, in index order.
  TCardinalDynArray IdentsParEtudiant(uint32_t AEtudiant) { return TrouverNumeros(Index(0), AEtudiant); }
  TCardinalDynArray IdentsParEntreprise(uint32_t AEntreprise) { return TrouverNumeros(Index(1), AEntreprise); }
  TCardinalDynArray IdentsParMaitreDeStage(uint32_t AMaitre) { return TrouverNumeros(Index(2), AMaitre); }
};

class TXiStage : public TXiStage_Base {
  KS_TABLE(TXiStage, TXiStage_Base)
 public:
  // AConfiguration (nil: none) gives the currency of new internships.
  TXiStage(TBaseXi* ABase, IConfigurationModele* AConfiguration) : TXiStage_Base(ABase), FConfiguration(AConfiguration) {}

 protected:
  // Devise: the configuration's currency of hourly costs (the first currency without one).
  void InitialiserNouveau(TypeStage& ARecord) override;

 private:
  IConfigurationModele* FConfiguration;
};

struct TypeDatesDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroStage = 0;  // the internship, required
  TDateTime DateDebut = 0;   // first day of the period
  TDateTime DateFin = 0;     // last day of the period
};
KS_TYPE_RECORD_DECLAREE(TypeDatesDeStage)

KS_TABLE_EXTERNE(TypeDatesDeStage)
class TXiDatesDeStage_Base : public TXiSchema<TypeDatesDeStage> {
  KS_TABLE_SCHEMA(TXiDatesDeStage_Base, TypeDatesDeStage)
  // The periods of an internship, in index order.
  TCardinalDynArray IdentsParStage(uint32_t ANumeroStage) { return TrouverNumeros(Index(1), ANumeroStage); }
};

class TXiDatesDeStage : public TXiDatesDeStage_Base {
  KS_TABLE(TXiDatesDeStage, TXiDatesDeStage_Base)
};

struct TypeDocumentDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroStage = 0;           // the internship, required
  uint32_t NumeroFichierExterne = 0;  // the external file holding it, required
  QString PathOriginalSurClient{};      // the path the file had on the client (never opened)
};
KS_TYPE_RECORD_DECLAREE(TypeDocumentDeStage)

KS_TABLE_EXTERNE(TypeDocumentDeStage)
class TXiDocumentDeStage_Base : public TXiSchema<TypeDocumentDeStage> {
  KS_TABLE_SCHEMA(TXiDocumentDeStage_Base, TypeDocumentDeStage)
  // The documents of an internship, in index order.
  TCardinalDynArray IdentsParStage(uint32_t ANumeroStage) { return TrouverNumeros(Index(0), ANumeroStage); }
  // The relative path of the external file of a document named ANomFichier
  // of the internship ANumeroStage: its Ident in decimal, "\", ANomFichier.
  // EExceptionArticleInexistant when the internship does not exist,
  // ENomFichierRefuse when ANomFichier is not a bare file name.
  void CheminDocument(uint32_t ANumeroStage, const QString& ANomFichier, QString& AChemin);
  // The same from the internship's Ident.
  static QString CheminDocumentDeStage(uint32_t AIdentStage, const QString& ANomFichier);
};

class TXiDocumentDeStage : public TXiDocumentDeStage_Base {
  KS_TABLE(TXiDocumentDeStage, TXiDocumentDeStage_Base)
};

struct TypeAvantageEnNature {
  uint32_t Ident = 0;
  QString Libelle{};  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeAvantageEnNature)

KS_TABLE_EXTERNE(TypeAvantageEnNature)
class TXiAvantageEnNature_Base : public TXiSchema<TypeAvantageEnNature> {
  KS_TABLE_SCHEMA(TXiAvantageEnNature_Base, TypeAvantageEnNature)
};

class TXiAvantageEnNature : public TXiAvantageEnNature_Base {
  KS_TABLE(TXiAvantageEnNature, TXiAvantageEnNature_Base)
  // The benefit of that label; 0 when none.
  uint32_t NumeroParLibelle(const QString& ALibelle) { return TrouverPremier(Index(0), ALibelle); }
};

struct TypeRelationStageAvantageEnNature {
  uint32_t Ident = 0;
  uint32_t NumeroStage = 0;
  uint32_t NumeroAvantageEnNature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationStageAvantageEnNature)

KS_TABLE_EXTERNE(TypeRelationStageAvantageEnNature)
class TXiRelationStageAvantageEnNature_Base : public TXiSchema<TypeRelationStageAvantageEnNature> {
  KS_TABLE_SCHEMA(TXiRelationStageAvantageEnNature_Base, TypeRelationStageAvantageEnNature)
  // The link of that internship and benefit; 0 when none.
  uint32_t NumeroParStageEtAvantage(uint32_t ANumeroStage, uint32_t ANumeroAvantageEnNature) {
    return TrouverPremier(Index(0), ANumeroStage, ANumeroAvantageEnNature);
  }
  // The links of an internship, in benefit order.
  TCardinalDynArray IdentsParStage(uint32_t ANumeroStage) { return TrouverNumeros(Index(0), ANumeroStage); }
  // The links of a benefit.
  TCardinalDynArray IdentsParAvantage(uint32_t ANumeroAvantageEnNature) {
    return TrouverNumeros(Index(1), ANumeroAvantageEnNature);
  }
  // The benefits of an internship, ascending.
  TCardinalDynArray NumerosAvantagesDuStage(uint32_t ANumeroStage);
};

class TXiRelationStageAvantageEnNature : public TXiRelationStageAvantageEnNature_Base {
  KS_TABLE(TXiRelationStageAvantageEnNature, TXiRelationStageAvantageEnNature_Base)
};

}  // namespace ks
