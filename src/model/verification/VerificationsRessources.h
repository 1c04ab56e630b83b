// The row checks of the resources and of the tables that tie resources
// together: the resource table (rooms and their room groups in agreement on
// site and capacity, unique and named resources, the colours of a class's
// partitions, the link of every resource to itself and to its class, the
// report-card and transcript templates kept on classes), the resource-to-
// resource links, the student memberships, the part links and the teacher
// quotas. The Ajouter... functions add them, in order, to the verifiers of
// those tables (VerificateursBaseKS()).
//
// Corrections through IServiceSalle and IServiceRessource (the base's proxy
// list) and the partition rewrites swallow exceptions and leave the re-test
// to the engine; without the service a check only reports. The two cache
// checks correct by rebuilding the links cache, which may still lack the
// link: the engine's bound on corrections (cNbMaxCorrectionsVerification)
// ends that loop with the row reported, neither corrected again nor deleted.
// Without a links cache the two cache checks find nothing.
//
// A check whose row is gone (a resource deleted by its correction) answers
// nothing. Capacities are those of the room queries: EffectifSaisi, 0 meaning
// no limit.
//
// Threads: the main thread, like the engine. Ownership: the checks belong to
// their table verifier; the cache and the sources are borrowed.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "model/calendrier/IntervallesDates.h"
#include "model/verification/VerificateurBaseKS.h"

namespace ks {

class ICacheLiens;

// The verifiers' additions, in order.
void AjouterVerificationsRessource(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationRessources(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationRessourceEleve(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsLiensPartie(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsQuotitesProfesseur(TVerificateurTableKS& AVerificateur);

// What the two cache checks read besides the tables and the queries. A part
// left empty is read from the base at each use: its links cache (nil when it
// has none), the management-by-students switch of its configuration set,
// the year's intervals of its time parameters (none without them).
struct TSourcesVerificationLiens {
  std::function<ICacheLiens*()> Cache;
  std::function<bool()> GestionParEleves;
  std::function<TIntervalDatetimeDynArray()> IntervallesAnnee;
};

// ---------------------------------------------------------------------------
// Resources

// A room whose site differs from its room group's: IServiceSalle.ModifierSite.
class TVerificateurSiteDeSalle : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurSiteDeSalle, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// Two resources alike in kind, name, first name and code (TD and option
// groups only within one partition): renamed "###" + name.
class TVerificateurUniciteRessource : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurUniciteRessource, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A class whose partitions do not have their colours: rewritten.
class TVerificateurCouleurPartitionPromotion : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCouleurPartitionPromotion, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // The colour walk over the partitions of AClasse: True when one of them
  // has another colour than its expected one; AEcrire gives each its colour.
  bool ParcourirCouleurs(uint32_t AClasse, bool AEcrire);
};

// A resource without a name: IServiceRessource.Supprimer.
class TVerificateurRessourceVide : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurRessourceVide, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// EffectifSaisi above cCapaciteMaxRessource: set to 0.
inline constexpr int32_t cCapaciteMaxRessource = 99999;
class TVerificateurCapaciteSalle : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCapaciteSalle, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A room smaller than its room group: the group gets the smallest capacity
// of itself and its rooms.
class TVerificateurCapaciteGroupeSalle : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurCapaciteGroupeSalle, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A resource without its link to itself: the link is made.
class TVerificateurPresenceRelationRessources : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurPresenceRelationRessources, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A resource without the link from the resource it is attached to: made.
class TVerificateurPresenceRelationRessourcesClasseFille : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurPresenceRelationRessourcesClasseFille, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A class without a report-card (transcript) template, or another resource
// with one: the default template for a class, 0 otherwise.
class TVerificateurMaquetteBulletinDeRessource : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurMaquetteBulletinDeRessource, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};
class TVerificateurMaquetteReleveDeRessource : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificateurMaquetteReleveDeRessource, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// ---------------------------------------------------------------------------
// Resource links, memberships, part links, quotas (deleted when wrong)

// The kinds a link may join.
class TVerificateurGeneral : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurGeneral, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A group holding both a class and one of its parts.
class TVerificateurPasClasseEtSesPartiesDansMemeGroupe : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurPasClasseEtSesPartiesDansMemeGroupe, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// Under management by students, a TD group of a class whose links follow
// its students must have its automatic link to every part of the class it
// shares a student with: the cache is computed again.
class TVerificateurLienAutoExisteDansCache : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurLienAutoExisteDansCache, TVerificationArticleKSCorrectionSuppression)
 public:
  explicit TVerificateurLienAutoExisteDansCache(TSourcesVerificationLiens ASources = {})
      : FSources(std::move(ASources)) {}
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // ActualiserTout; the row stays.
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;

 private:
  TSourcesVerificationLiens FSources;
};

// A membership of a resource that is no class, TD or option group.
class TVerificateurGenreDeLaRessource : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurGenreDeLaRessource, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A part link between a class and its own part, or between parts of
// different classes that share no student.
class TVerificateurLienLegitime : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurLienLegitime, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

// A part link must be a manual link of the cache over the whole year (not
// tested between different attachments while management by students is
// off): the cache is computed again.
class TVerificateurLienManuelExisteDansCache : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurLienManuelExisteDansCache, TVerificationArticleKSCorrectionSuppression)
 public:
  explicit TVerificateurLienManuelExisteDansCache(TSourcesVerificationLiens ASources = {})
      : FSources(std::move(ASources)) {}
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // ActualiserTout; the row stays.
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;

 private:
  TSourcesVerificationLiens FSources;
};

// A quota of a resource that is no teacher.
class TVerificateurQuotitesGenre : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE_DECLAREE(TVerificateurQuotitesGenre, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

}  // namespace ks
