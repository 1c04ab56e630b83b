// The checks of the reference lists and the person-related tables: subjects,
// civilities, establishment kinds, the local copies of the users base's
// users and user groups, student-parent links, print formats, the persons of
// sent letters and SMS, and the tabs of the internet publication settings.
//
// What they keep sound: a subject's Boolean bytes are 0 or 1 (a stray byte
// reads as True and is written back as True); a reference row has a name,
// else it goes (its users moved to no value first, through their services;
// a subject that cannot go is renamed); a copy names an existing user or
// group of the users base and carries its current name; a user copy's group
// copy is that of the user's group on this planning; a message's recipient
// and target exist in the table of their kind of person (0 and a kind
// beyond the known ones are not tested); a published tab of a web space
// (but spaces 0 and 7) has a published sub-tab, an unpublished one none.
//
// Without a users base (IBaseUtilisateurs of the base's connected-user
// manager is nil) nothing is known to be wrong with a copy's NoOriginal: the
// NoOriginal checks and the up-to-date name tests are skipped, and the group
// copy check runs only when the users base knows the current data server.
//
// Corrections that change other rows go through the business services of
// the base's proxy list (Service<I>()); without the services a check only
// reports. The copy checks finish their row when they correct it.
//
// Threads: the main thread, like the engine. Ownership: a table verifier
// owns its checks; the tab check keeps the rows to switch between its test
// and its correction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/verification/VerificateurBaseKS.h"

namespace ks {

// ---------------------------------------------------------------------------
// Subjects, civilities, establishment kinds

class TVerificateurMatiereBoolean : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurMatiereBoolean, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // EstPublie and NonImprimable: True for any byte but 0.
  void CorrigerArticle(void* ARecord) override;
};

// An empty label: deleted through the subject service, renamed when refused.
class TVerificateurMatiereVide : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurMatiereVide, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// An empty name: its students, parents, then teachers get no civility, then
// it is deleted, all through the services.
class TVerificateurCiviliteVide : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCiviliteVide, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// An empty label: its establishments get no kind, then it is deleted.
class TVerificateurGenreEtablissementVide : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurGenreEtablissementVide, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// ---------------------------------------------------------------------------
// Copies of the users base's groups and users

// A NoOriginal naming no group of the users base: 0.
class TVerificateurCopieGroupeUtilisateurNoOriginal : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurCopieGroupeUtilisateurNoOriginal, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// An empty name, or one other than the group's: renamed through the service;
// an empty copy of no group is deleted.
class TVerificateurCopieGroupeUtilisateurNom : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCopieGroupeUtilisateurNom, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A NoOriginal naming no user of the users base: 0.
class TVerificateurCopieUtilisateurNoOriginal : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE_DECLAREE(TVerificateurCopieUtilisateurNoOriginal, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  void CorrigerArticle(void* ARecord) override;
};

// An empty name, or a name or first name other than the user's: both set
// through the service; an empty copy of no user is deleted.
class TVerificateurCopieUtilisateurNom : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCopieUtilisateurNom, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// The group copy of a user copy is the copy of the user's group on this
// planning (tested only when the users base knows the current data server).
class TVerificateurCopieUtilisateurNoCopieGroupe : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCopieUtilisateurNoCopieGroupe, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// ---------------------------------------------------------------------------
// Student-parent links, print formats

// A rank other than 1 and 2: the link is deleted.
class TVerificateurNiveauDeRelationEleveResponsable : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurNiveauDeRelationEleveResponsable, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A missing external file, or one of the wrong kind (a template needs kind 4,
// a personal format kind 5): the format is deleted.
class TVerificateurFormatImpressionPerso : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurFormatImpressionPerso, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// ---------------------------------------------------------------------------
// Persons of sent letters and SMS

// The recipient (or target) of a sent letter (or SMS), when not 0 and of a
// known kind, exists in the table of its kind; otherwise the row is deleted.
class TVerificationIndividuDeMessage : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificationIndividuDeMessage, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;

 protected:
  TVerificationIndividuDeMessage(bool ASMS, bool ACible) : FSMS(ASMS), FCible(ACible) {}

 private:
  bool FSMS, FCible;
};

class TVerificateurDestinataireDeLettreEnvoyee : public TVerificationIndividuDeMessage {
  KS_CLASSE_DECLAREE(TVerificateurDestinataireDeLettreEnvoyee, TVerificationIndividuDeMessage)
 public:
  TVerificateurDestinataireDeLettreEnvoyee() : TVerificationIndividuDeMessage(false, false) {}
};
class TVerificateurCibleDeLettreEnvoyee : public TVerificationIndividuDeMessage {
  KS_CLASSE_DECLAREE(TVerificateurCibleDeLettreEnvoyee, TVerificationIndividuDeMessage)
 public:
  TVerificateurCibleDeLettreEnvoyee() : TVerificationIndividuDeMessage(false, true) {}
};
class TVerificateurDestinataireDeSMSEnvoye : public TVerificationIndividuDeMessage {
  KS_CLASSE_DECLAREE(TVerificateurDestinataireDeSMSEnvoye, TVerificationIndividuDeMessage)
 public:
  TVerificateurDestinataireDeSMSEnvoye() : TVerificationIndividuDeMessage(true, false) {}
};
class TVerificateurCibleDeSMSEnvoye : public TVerificationIndividuDeMessage {
  KS_CLASSE_DECLAREE(TVerificateurCibleDeSMSEnvoye, TVerificationIndividuDeMessage)
 public:
  TVerificateurCibleDeSMSEnvoye() : TVerificationIndividuDeMessage(true, true) {}
};

// ---------------------------------------------------------------------------
// Publication tabs

// A tab of a web space (not 0 or 7) with sub-tabs: published with none
// published, its sub-tab of lowest index gets published; unpublished with
// some published, those get unpublished (through the service, its errors
// ignored).
class TVerificateurPublicationOnglet : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurPublicationOnglet, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;

 private:
  std::vector<uint32_t> FABasculer;  // the rows the last test found
};

// ---------------------------------------------------------------------------
// The checks of each table, in order (entries of VerificateursBaseKS()).

void AjouterVerificationsMatiere(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsCivilite(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsGenreEtablissement(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsCopieGroupeUtilisateur(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsCopieUtilisateur(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationEleveResponsable(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsFormatImpression(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsPublicationSurInternet(TVerificateurTableKS& AVerificateur);
// The checks of the sent letters (ASMS false) or sent SMS: recipient, then target.
std::vector<std::unique_ptr<TVerificationArticle>> VerificationsIndividusDeMessages(bool ASMS);

}  // namespace ks
