// The checks of the grading tables: the dates of grading periods, the links
// of resources (classes in practice) to grading periods, the links of
// resources to grading services, the placing of grading services in the
// grading modules of their resource (a table check) and the school-life
// options of report-card and transcript templates.
//
// What they keep sound: the periods of a grading calendar are ordered and
// disjoint; a class is tied to one grading calendar and to every period of
// it; the closing flags follow the end dates (today is the clock's,
// Horloge(), compared by day); every grading service of a class, TD or
// option sits in a module of the attached resource, its parent service too;
// a service sits in exactly one module of a resource, and the services under
// one parent in a module are ordered 0, 1, 2 ... without gaps.
//
// Mended: a grading period whose dates meet another period of its calendar
// is never deleted by its check. Its correction cuts the side another period
// covers and writes the shrunk dates only when they make a valid period that
// meets no other period of the calendar; otherwise the period is reported,
// left as it is, for a person to decide. A link of a resource that is not a
// class is not tested for the missing periods of its calendar (a class's
// calendar is the only one the links answer): its correction could not add
// them, and the row would be deleted.
//
// Modules are created through IServiceModuleNotation (Service<I>() of the
// check): without that service a check that must create a module only
// reports. Service errors reach the engine, which reports them.
//
// Threads: the main thread, like the engine. Ownership: a table verifier
// owns its checks; a check keeps only what its test found for its correction
// (a calendar number, the lists of the table check).
#pragma once

#include <cstdint>
#include <vector>

#include "model/verification/VerificateurBaseKS.h"

namespace ks {

// ---------------------------------------------------------------------------
// Grading periods

// With a calendar, a start after the end: the start becomes the end.
class TVerificateurDateDebutAvantDateFin : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurDateDebutAvantDateFin, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// With a calendar, dates that meet another period of it (or a start after
// the end). Corrected by shrinking, never deleted (see above).
class TVerificateurCoherencesDatePeriodeNotation : public TVerificationArticleKSCorrectionModificationAvecNumero {
  KS_CLASSE_DECLAREE(TVerificateurCoherencesDatePeriodeNotation, TVerificationArticleKSCorrectionModificationAvecNumero)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // At the first correction, the shrunk dates when they make a valid period
  // (written, then tested again); otherwise the row is left as it is and
  // reported.
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // Cuts from the period's dates the sides the other periods of its calendar
  // cover; True when the result is a valid period of the calendar.
  bool CorrigerArticleNumero(void* ARecord, uint32_t ANumeroArticle) override;
};

// ---------------------------------------------------------------------------
// Links of resources to grading periods

// The class's periods all belong to the calendar of the link's period;
// the links to other calendars are deleted.
class TVerificateurAffectationCalendrierUnique : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurAffectationCalendrierUnique, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;

 private:
  uint32_t FCalendrier = 0;  // the calendar of the last test
};

// The class is linked to every period of its calendar; the missing links are
// created from the table's new-row defaults.
class TVerificateurAffectationPeriodesDeCalendrier : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurAffectationPeriodesDeCalendrier, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;

 private:
  uint32_t FCalendrier = 0;  // the calendar of the last test
};

// The resource's own dates for the period (0: the period's) are ordered and
// meet none of its dates for the other periods of the calendar; corrected to
// the period's dates.
class TVerificateurCoherencesDateAffectation : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurCoherencesDateAffectation, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// Closing by itself and not closed, with an end (for the resource) on a day
// before today: closed.
class TVerificateurEstCloture : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurEstCloture, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// An end (for the resource) on a day after today: closes by itself.
class TVerificateurEstClotureAuto : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurEstClotureAuto, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// ---------------------------------------------------------------------------
// Links of resources to grading services

// A class, TD or option has its service, and the service's parent, in a
// module of its attached resource. The correction finds the module by the
// service's subject label or creates it, then places the service (under its
// parent) and the parent (at the top).
class TVerificateurModuleDeRessource : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurModuleDeRessource, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// ---------------------------------------------------------------------------
// Services in modules (the whole table)

// For every resource of a module of the table: each of its services sits in
// exactly one of its modules, and the orders under each parent in each of
// its modules run from 0 without gaps. The correction places the services
// without module, keeps one module of the services in several, renumbers.
class TVerificateurOrdreServiceNotation : public TVerificationTable {
  KS_CLASSE_DECLAREE(TVerificateurOrdreServiceNotation, TVerificationTable)
 public:
  Ptr<IErreur> Tester(IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(IOptionsVerification* AOptions) override;

  // A service of a resource in n of its modules (n != 1).
  struct TAffectation {
    uint32_t Service, Ressource, NombreModules;
  };
  // Orders missing under a parent in a module (once per missing value).
  struct TOrdre {
    uint32_t Module, Pere;
  };
  // What the last test found.
  const std::vector<TAffectation>& Affectations() const { return FAffectations; }
  const std::vector<TOrdre>& Ordres() const { return FOrdres; }

 private:
  std::vector<TAffectation> FAffectations;
  std::vector<TOrdre> FOrdres;
};

// ---------------------------------------------------------------------------
// Templates

// The missed compulsory hours are shown only beside the justified or the
// unjustified absences; otherwise that option is removed.
class TVerificateurOptionVieScolairePourBulletin : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurOptionVieScolairePourBulletin, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

class TVerificateurOptionVieScolairePourReleve : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurOptionVieScolairePourReleve, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// ---------------------------------------------------------------------------
// The checks of each table, in order (entries of VerificateursBaseKS()).

void AjouterVerificationsPeriodeNotation(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationRessourcePeriodeNotation(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationRessourceServiceNotation(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationServiceNotationModuleNotation(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsMaquetteBulletin(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsMaquetteReleve(TVerificateurTableKS& AVerificateur);

}  // namespace ks
