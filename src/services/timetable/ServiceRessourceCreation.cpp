// The creation of a resource by the resources' service: the row with its
// kind's defaults, the web login of a teacher or room, a TD's or option's
// partition, families, curricula and availabilities taken from its class,
// a teacher's quotas, the default unavailabilities, a class's first
// partition, the composition relations, a new TD's links with the TDs
// of its class's other partitions and a new class's taking over of the
// archived grading data of the former classes of its kind, code, name and
// first name (those then deleted). Everything in one transaction: a refusal
// anywhere leaves the base as it was.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_ModuleNotationHistorique.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourcePeriodeNotation.h"
#include "model/interfaces/ServiceKS_RessourceHistorique.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisu.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/people/ServiceAuthentifiant.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceRessourceCreation, Regroupement, "Regroupement")

namespace {

using GRC = TypeGenreRessource;

template <class R>
[[noreturn]] void LeverCreationRessource() {
  Nouveau<R>()->CreerException()->Declencher();
}

bool EstPartieCreation(GRC AGenre) { return AGenre == GRC::TD || AGenre == GRC::Option; }
bool EstDiplomeCreation(GRC AGenre) { return AGenre == GRC::Classe || EstPartieCreation(AGenre); }

// The longest name a numbered TD or option takes.
constexpr qsizetype cLongueurNomNumerote = 50;
// The width of a class's code with its numbered pattern.
constexpr qsizetype cLongueurCodeNumerote = 16;
// The longest name of a copy, and the names a copy tries.
constexpr int32_t cLongueurNomCopie = 50;
constexpr int32_t cEssaisNomCopie = 100;
// The names of the groups gathering TDs rank by rank.
constexpr int32_t cLongueurNomRegroupement = 30;

// ACompteur written with at least two digits.
QString NumeroCreation(int32_t ACompteur) { return QStringLiteral("%1").arg(ACompteur, 2, 10, QLatin1Char('0')); }

// The name of number ACompteur from APatron ("##" replaced, else the number
// in front); raises the creation refusal when it would be too long.
QString NomNumeroteCreation(const QString& APatron, int32_t ACompteur) {
  const QString numero = NumeroCreation(ACompteur);
  if (APatron.contains(QLatin1String("##"))) {
    if (ACompteur >= 100 && APatron.size() + numero.size() > cLongueurNomNumerote)
      LeverCreationRessource<TResultatBaseCreationImpossible>();
    QString nom = APatron;
    return nom.replace(QLatin1String("##"), numero);
  }
  if (ACompteur >= 10 && numero.size() + APatron.size() > cLongueurNomNumerote)
    return numero + APatron.left(cLongueurNomNumerote - numero.size());
  return numero + APatron;
}

}  // namespace

Ptr<IResultat> TServiceRessource::CreationAutomatiqueTDOptions(
    const TColor& ACouleur, bool AAvecCodePromo, bool AAvecNomPromo, bool AAvecNomPartition, const QString& AModeLeCode,
    const QString& AModeLeNom, uint32_t ANombreACreer, std::span<const uint32_t> ATableauPartitions, bool ACreerTD,
    int32_t ATailleMaxDiplEtPart, TypeOptionOperationTableau AOption, TCardinalDynArray& ATableauResultat) {
  VerifierOptionOperationTableau(AOption);
  ATableauResultat.clear();
  TBaseXiKS& base = *BaseXiKS();
  // Over a week's worth of numbers a call is no screen's request.
  if (ANombreACreer > 1000 || ATailleMaxDiplEtPart < 0) LeverCreationRessource<TResultatBaseModificationImpossible>();
  // The elements are the numbers tried, not articles: the result names none.
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, nullptr);
  for (const uint32_t numeroPartition : ATableauPartitions) {
    const TypePartition partition = base.XiPartition()->Lire(numeroPartition);
    const TypeRessource classe = base.XiRessource()->Lire(partition.NumeroClasse);
    QString patronNom;
    if (AAvecNomPromo) patronNom += classe.Nom.left(ATailleMaxDiplEtPart) + QLatin1Char(' ');
    if (ACreerTD && AAvecNomPartition) patronNom += partition.Nom.left(ATailleMaxDiplEtPart) + QLatin1Char(' ');
    patronNom += AModeLeNom;
    QString patronCode = AModeLeCode;
    if (AAvecCodePromo) {
      QString codeClasse = classe.Code;
      if (codeClasse.size() + 1 + AModeLeCode.size() >= cLongueurCodeNumerote)
        codeClasse = codeClasse.left(std::max<qsizetype>(0, cLongueurCodeNumerote - AModeLeCode.size()));
      patronCode = codeClasse + QLatin1Char(' ') + AModeLeCode;
    }
    // The names the partition's resources have (exact comparison).
    QStringList pris;
    for (const uint32_t r : base.XiRelationRessourcePartition()->NumerosRessourcesDePartition(numeroPartition))
      pris << base.XiRessource()->Lire(r).Nom;
    int32_t compteur = 0;
    for (uint32_t i = 0; i < ANombreACreer; ++i) {
      ++compteur;
      QString nom, code;
      try {
        nom = NomNumeroteCreation(patronNom, compteur);
        while (pris.contains(nom)) nom = NomNumeroteCreation(patronNom, ++compteur);
        code = patronCode.contains(QLatin1String("##"))
                   ? QString(patronCode).replace(QLatin1String("##"), NumeroCreation(compteur))
                   : patronCode;
        if (nom.trimmed().isEmpty()) LeverCreationRessource<TResultatBaseCreationImpossible>();
      } catch (const Exception& e) {
        // No name for this partition any more: its creation ends.
        resultat->AjouterException(e, uint32_t(compteur), AOption);
        break;
      }
      try {
        uint32_t cree = 0;
        CreerRessource(ACreerTD ? GRC::TD : GRC::Option, code, nom, QString(), ACouleur, numeroPartition, ACreerTD, 0,
                       0, false, cree);
        resultat->AjouterErreur(nullptr, uint32_t(compteur), AOption);
        ATableauResultat.push_back(cree);
        pris << nom;
      } catch (const Exception& e) {
        resultat->AjouterException(e, uint32_t(compteur), AOption);
      }
    }
  }
  std::sort(ATableauResultat.begin(), ATableauResultat.end());
  ATableauResultat.erase(std::unique(ATableauResultat.begin(), ATableauResultat.end()), ATableauResultat.end());
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

uint32_t TServiceRessource::CreerRelationPropre(uint32_t ARessource) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  TypeRelationRessources relation;
  base.XiRelationRessources()->InitialiserNouvelArticle(relation);
  relation.EstExtrait = !EstPartieCreation(r.Genre);
  relation.EstVisualisable = true;
  relation.GenreRessource1 = relation.GenreRessource2 = r.Genre;
  relation.NumeroRessource1 = relation.NumeroRessource2 = ARessource;
  relation.CodeRessource1 = relation.CodeRessource2 = r.Code;
  relation.NomRessource1 = relation.NomRessource2 = r.Nom;
  return base.XiRelationRessources()->CreerArticle(relation);
}

uint32_t TServiceRessource::AjouterRelation(uint32_t ARessource1, uint32_t ARessource2) {
  if (ARessource1 == ARessource2) return CreerRelationPropre(ARessource1);
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r1 = base.XiRessource()->Lire(ARessource1);
  const TypeRessource r2 = base.XiRessource()->Lire(ARessource2);
  if ((EstDiplomeCreation(r1.Genre) && r2.Genre == GRC::Professeur) ||
      (EstDiplomeCreation(r2.Genre) && r1.Genre == GRC::Professeur))
    LeverCreationRessource<TResultatBaseContexteIncorrect>();
  if (EstPartieCreation(r1.Genre)) {
    if (EstPartieCreation(r2.Genre)) LeverCreationRessource<TResultatBaseContexteIncorrect>();
    return 0;
  }
  TTransactionService transaction(*this);
  TypeRelationRessources relation;
  base.XiRelationRessources()->InitialiserNouvelArticle(relation);
  relation.EstExtrait = false;
  relation.EstVisualisable = true;
  relation.GenreRessource1 = r1.Genre;
  relation.NumeroRessource1 = ARessource1;
  relation.CodeRessource1 = r1.Code;
  relation.NomRessource1 = r1.Nom;
  relation.GenreRessource2 = r2.Genre;
  relation.NumeroRessource2 = ARessource2;
  relation.CodeRessource2 = r2.Code;
  relation.NomRessource2 = r2.Nom;
  const uint32_t cree = base.XiRelationRessources()->CreerArticle(relation);
  transaction.Terminer(nullptr);
  return cree;
}

void TServiceRessource::AjouterPartition(uint32_t ARessource, uint32_t APartition) {
  TBaseXiKS& base = *BaseXiKS();
  if (!base.XiRessource()->ArticleExiste(ARessource) || !base.XiPartition()->ArticleExiste(APartition))
    LeverCreationRessource<TResultatBaseArticleInexistant>();
  if (!EstPartieCreation(base.XiRessource()->Lire(ARessource).Genre))
    LeverCreationRessource<TResultatBaseContexteIncorrect>();
  TTransactionService transaction(*this);
  TypeRelationRessourcePartition lien;
  base.XiRelationRessourcePartition()->InitialiserNouvelArticle(lien);
  lien.NumeroRessource = ARessource;
  lien.NumeroPartition = APartition;
  base.XiRelationRessourcePartition()->CreerArticle(lien);
  transaction.Terminer(nullptr);
}

void TServiceRessource::ReprendreClassesArchivees(uint32_t AClasse, TypeGenreRessource AGenre, const QString& ACode,
                                                  const QString& ANom, const QString& APrenom) {
  TBaseXiKS& base = *BaseXiKS();
  TListeProxiesServicesInvocables& proxies = *ListeProxies();
  TypeRessourceHistorique cle;
  cle.Genre = AGenre;
  cle.Nom = ANom;
  cle.Prenom = APrenom;
  cle.Code = ACode;
  std::vector<uint32_t> archivees;
  ParcourirCle(base.XiRessourceHistorique()->IndexGenreNomPrenomCode(), cle, 4,
               [&](uint32_t ANumero, const TypeRessourceHistorique&) { archivees.push_back(ANumero); });
  if (archivees.empty()) return;
  constexpr TypeGenreTableHistorique archivee = TypeGenreTableHistorique::TH_PromoHistorique;
  constexpr TypeGenreTableHistorique vivante = TypeGenreTableHistorique::TH_Promo;
  const Ptr<IServiceRelationHistoriqueRessourceEleve> eleves =
      proxies.GetService<IServiceRelationHistoriqueRessourceEleve>();
  const Ptr<IServiceRelationHistoriqueRessourcePeriodeNotation> periodes =
      proxies.GetService<IServiceRelationHistoriqueRessourcePeriodeNotation>();
  const Ptr<IServiceModuleNotationHistorique> modules = proxies.GetService<IServiceModuleNotationHistorique>();
  const Ptr<IServiceRessourceHistorique> ressources = proxies.GetService<IServiceRessourceHistorique>();
  for (const uint32_t h : archivees) {
    for (const uint32_t l : base.XiRelationHistoriqueRessourceEleve()->IdentsParRessource(h, archivee))
      eleves->ModifierRessource(l, AClasse, vivante);
    for (const uint32_t l : base.XiRelationHistoriqueRessourcePeriodeNotation()->IdentsParRessource(h, archivee))
      periodes->ModifierRessource(l, AClasse, vivante);
    for (const uint32_t m : base.XiModuleNotationHistorique()->IdentsParRessource(h, archivee))
      modules->ModifierRessource(m, AClasse, vivante);
    // Nothing names it any more: it goes alone.
    ressources->Supprimer(h);
  }
}

void TServiceRessource::CreerRessource(TypeGenreRessource AGenre, const QString& ACode, const QString& ANom,
                                       const QString& APrenom, const TColor& ACouleur, uint32_t ANumeroPartition,
                                       bool ACreerRelationsTDs, uint32_t AEffectif, int32_t AApportAnnuel,
                                       bool APourDuplication, uint32_t& ANumeroCree) {
  TBaseXiKS& base = *BaseXiKS();
  ANumeroCree = 0;
  if (ANom.trimmed().isEmpty()) LeverCreationRessource<TResultatBaseCreationImpossible>();
  ExigerDroitRessource(AGenre, TypeActionRessource::Creer);
  const bool partie = EstPartieCreation(AGenre);
  if (partie && ANumeroPartition == 0) LeverCreationRessource<TResultatBaseCreationImpossible>();
  // Only TDs and options lie in a partition.
  const uint32_t partition = partie ? ANumeroPartition : 0;
  const uint32_t classe = partie ? base.XiPartition()->Lire(partition).NumeroClasse : 0;
  if ((AGenre == GRC::Classe || AGenre == GRC::Salle) && AEffectif > 99999)
    LeverCreationRessource<TResultatBaseModificationImpossible>();
  uint32_t homonyme = 0;
  if (ChercherHomonyme(AGenre, ANom, homonyme, partition, ACode, APrenom))
    LeverCreationRessource<TResultatBaseCreationImpossible>();
  // The row and everything that hangs on it are one change: a crash before
  // the call's commit leaves none of it.
  TTransactionService transaction(*this);
  const uint32_t calendrier =
      partie ? base.XiRessource()->Lire(classe).NumeroCalendrier : base.XiCalendrier()->NumeroCalendrierParDefaut();
  TypeRessource r;
  base.XiRessource()->InitialiserArticle(r, AGenre);
  if (AGenre == GRC::Classe || AGenre == GRC::Salle) r.EffectifSaisi = int32_t(AEffectif);
  if (AGenre == GRC::Professeur) {
    auto* configuration = dynamic_cast<IParametresConfiguration*>(base.Parametres(TypeParametresKS::pkConfiguration));
    if (!configuration || !configuration->GetCFAActive()) r.QuotiteService = AApportAnnuel;
  }
  r.Code = ACode;
  r.Nom = ANom;
  r.Prenom = APrenom;
  r.Couleur = ACouleur;
  if (EstDiplomeCreation(AGenre)) r.NumeroCalendrier = calendrier;
  const uint32_t cree = base.XiRessource()->CreerArticle(r);
  // A teacher's or room's web login: its name without blanks made unique,
  // a password drawn by the system's generator.
  if (AGenre == GRC::Professeur || AGenre == GRC::Salle) {
    const TypeGenreConnexion connexion =
        AGenre == GRC::Professeur ? TypeGenreConnexion::GConnex_Professeur : TypeGenreConnexion::GConnex_Salle;
    QString texteLogin;
    base.XiAuthentifiant()->LoginUnique(ANom, connexion, texteLogin);
    TXiPublicationSurInternet* publication = base.XiPublicationSurInternet();
    QString clair = MotDePasseTire(LongueurMinimaleMotDePasse(publication ? publication->LongueurMotDePasse() : 0),
                                   FTirage);
    TypeLoginChiffre login;
    login.SetValeurEnClair(texteLogin);
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(clair);
    EffacerTexteClair(clair);
    uint32_t authentifiant = 0;
    ListeProxies()->GetService<IServiceAuthentifiant>()->Creer(cree, connexion, TypeGenreAuthentifiant::GAut_Net, login,
                                                               motDePasse, authentifiant);
  }
  if (partie) {
    AjouterPartition(cree, partition);
    if (!APourDuplication) {
      const TCardinalDynArray sousFamilles =
          base.XiRelationFamille()->NumerosSousFamillesDeElement(classe, TypeGenreFamilles::GF_Classes);
      if (!sousFamilles.empty()) {
        const Ptr<IServiceFamille> familles = ListeProxies()->GetService<IServiceFamille>();
        for (const uint32_t sousFamille : sousFamilles) {
          uint32_t lien = 0;
          familles->AjouterSousFamilleAElement(sousFamille, TypeGenreFamilles::GF_Classes, cree, lien);
        }
      }
      // The class's curricula, when it has some.
      if (!base.XiRessourceCursus()->IdentsParRessource(classe).empty())
        ListeProxies()->GetService<IServiceRessourceCursus>()->AffecterLesCursusDeLaRessource(
            classe, cree, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    }
  }
  // A teacher's weekly quotas: part of its creation, which its right covers.
  if (AGenre == GRC::Professeur) CreerQuotitesProfesseur(cree);
  Ptr<IResultat> ignore;
  if (partie) DupliquerDisponibilitesRessource(classe, cree, ignore);
  AppliquerIndisposParDefaut(cree);
  // Every class starts with one unnamed partition.
  if (AGenre == GRC::Classe) {
    uint32_t premiere = 0;
    ListeProxies()->GetService<IServicePartition>()->Creer(QString(), cree, premiere);
  }
  CreerRelationPropre(cree);
  if (partie && classe != 0) {
    AjouterRelation(classe, cree);
    // A new TD is linked with the TDs its class has in its other partitions.
    if (!APourDuplication && AGenre == GRC::TD && ACreerRelationsTDs &&
        base.XiRessource()->Lire(classe).Genre == GRC::Classe) {
      TRequetesRessources& requetes = *base.Requetes().Ressources;
      std::vector<uint32_t> autres;
      for (const uint32_t td : requetes.ListeComposantesDeRessource(classe))
        if (td != cree && base.XiRessource()->Lire(td).Genre == GRC::TD &&
            base.XiRelationRessourcePartition()->NumeroPartitionDeRessource(td) != partition)
          autres.push_back(td);
      if (!autres.empty()) {
        int32_t liens = 0;
        AjouterLiensAvecTableau(autres, cree, liens, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
      }
    }
    RecalculerCouleursPartitions(classe);
  }
  if (AGenre == GRC::Classe) ReprendreClassesArchivees(cree, AGenre, ACode, ANom, APrenom);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

uint32_t TServiceRessource::CreerQuotitesProfesseur(uint32_t AProfesseur) {
  TXiQuotitesProfesseur* quotites = BaseXiKS()->XiQuotitesProfesseur();
  TypeQuotitesProfesseur q;
  quotites->InitialiserQuotites(AProfesseur, q);
  q.NumeroProfesseur = AProfesseur;
  return quotites->CreerArticle(q);
}

void TServiceRessource::RepartirTDDePartitionDansRegroupement(std::span<const uint32_t> ATableauPartition,
                                                              TColor ACouleurRegroupementParDefaut,
                                                              TCardinalDynArray& ATableauRegroupement) {
  TBaseXiKS& base = *BaseXiKS();
  ATableauRegroupement.clear();
  for (const uint32_t p : ATableauPartition)
    if (!base.XiPartition()->ArticleExiste(p)) LeverCreationRessource<TResultatBaseContexteIncorrect>();
  // Each partition's parts in the order of the resources' key (kind, name, code).
  std::vector<TCardinalDynArray> parties;
  std::size_t rangs = 0;
  for (const uint32_t p : ATableauPartition) {
    parties.push_back(TrierRessourcesParCle(*base.XiRessource(),
                                            base.XiRelationRessourcePartition()->NumerosRessourcesDePartition(p),
                                            TypeParamsChampTri{}));
    rangs = std::max(rangs, parties.back().size());
  }
  TNomCopie noms;
  noms.Init(ServiceRessourceCreation_RS_Regroupement(), QString(), QString(), cLongueurNomRegroupement,
            cEssaisNomCopie, true);
  const Ptr<IServiceGroupe> groupes = rangs == 0 ? nullptr : ListeProxies()->GetService<IServiceGroupe>();
  std::vector<uint32_t> crees;
  // The groups made so far reach the caller, whatever ends the loop.
  const auto rendre = [&] {
    std::sort(crees.begin(), crees.end());
    ATableauRegroupement.assign(crees.begin(), crees.end());
  };
  try {
    for (std::size_t rang = 0; rang < rangs; ++rang) {
      // One group per rank under the first free name; each refused try has
      // undone its own work.
      uint32_t groupe = 0;
      while (groupe == 0 && !noms.NombreMaximalEssaiAtteint()) {
        const QString nom = noms.ProchainNomDestination();
        if (nom.isEmpty()) break;
        try {
          TTransactionService essai(*this);
          groupes->Creer(QString(), nom, 0, ACouleurRegroupementParDefaut, groupe);
          essai.Terminer(nullptr);
        } catch (const Exception&) {
          groupe = 0;  // the next name is tried
        }
      }
      if (groupe == 0) break;  // no name left: no group more can be made
      crees.push_back(groupe);
      for (const TCardinalDynArray& liste : parties) {
        if (rang >= liste.size()) continue;
        try {
          TTransactionService ajout(*this);
          groupes->AjouterComposante(liste[rang], groupe);
          ajout.Terminer(nullptr);
        } catch (const Exception&) {
          // A part that cannot join the group stays out of it; the others join.
        }
      }
    }
  } catch (...) {
    rendre();
    throw;
  }
  rendre();
}

void TServiceRessource::Dupliquer(uint32_t ANumeroRessource, uint32_t ANumeroPartition, uint32_t& ANumeroCree) {
  TBaseXiKS& base = *BaseXiKS();
  ANumeroCree = 0;
  const TypeRessource source = base.XiRessource()->Lire(ANumeroRessource);
  if (source.Genre != GRC::Groupe && source.Genre != GRC::Classe && !EstPartieCreation(source.Genre))
    LeverCreationRessource<TResultatBaseContexteIncorrect>();
  Exiger(EstPartieCreation(source.Genre) ? Droit::CreerTD : Droit::CreerDiplome);
  // The copy and all it takes from its source are one change: a crash
  // before the call's commit leaves none of it.
  TTransactionService transaction(*this);
  // A TD or option goes into another partition under its own name first;
  // the other kinds take the first free copy name. Each try that fails has
  // undone its own work.
  TNomCopie noms;
  noms.Init(source.Nom, QString(), QString(), cLongueurNomCopie, cEssaisNomCopie, false);
  QString nom = EstPartieCreation(source.Genre) ? source.Nom : noms.ProchainNomDestination();
  uint32_t copie = 0;
  for (;;) {
    try {
      CreerRessource(source.Genre, source.Code, nom, source.Prenom, source.Couleur, ANumeroPartition, true, 0, 0, true,
                     copie);
      break;
    } catch (const Exception&) {
      if (source.Nom.isEmpty() || noms.NombreMaximalEssaiAtteint()) throw;
      nom = noms.ProchainNomDestination();
      if (nom.isEmpty()) throw;
    }
  }
  Ptr<IResultat> ignore;
  DupliquerDisponibilitesRessource(ANumeroRessource, copie, ignore);
  TypeRessource r = base.XiRessource()->Lire(copie);
  r.MaxHeuresHebdo = source.MaxHeuresHebdo;
  r.MaxHeuresJour = source.MaxHeuresJour;
  r.NumeroCalendrier = source.NumeroCalendrier;
  r.LiensSelonEleves = source.LiensSelonEleves;
  r.EffectifSaisi = source.EffectifSaisi;
  r.Couleur = source.Couleur;
  r.LibelleLong = source.LibelleLong;
  base.XiRessource()->ModifierArticle(copie, r);
  const TCardinalDynArray sousFamilles =
      base.XiRelationFamille()->NumerosSousFamillesDeElement(ANumeroRessource, TypeGenreFamilles::GF_Classes);
  if (!sousFamilles.empty()) {
    const Ptr<IServiceFamille> familles = ListeProxies()->GetService<IServiceFamille>();
    for (const uint32_t sousFamille : sousFamilles) {
      uint32_t lien = 0;
      familles->AjouterSousFamilleAElement(sousFamille, TypeGenreFamilles::GF_Classes, copie, lien);
    }
  }
  if (!base.XiRessourceCursus()->IdentsParRessource(ANumeroRessource).empty())
    ListeProxies()->GetService<IServiceRessourceCursus>()->AffecterLesCursusDeLaRessource(
        ANumeroRessource, copie, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  if (source.Genre == GRC::Classe) {
    const Ptr<IResultat> partitions =
        ListeProxies()->GetService<IServicePartition>()->DupliquerDeLaPromotion(ANumeroRessource, copie);
    if (partitions && partitions->EstErreur()) partitions->CreerException()->Declencher();
  }
  RecalculerCouleursPartitions(copie);
  if (source.Genre == GRC::Groupe) {
    const TCardinalDynArray composantes = base.Requetes().Ressources->ListeComposantesDeRessource(ANumeroRessource);
    if (!composantes.empty()) {
      const Ptr<IServiceGroupe> groupes = ListeProxies()->GetService<IServiceGroupe>();
      for (const uint32_t composante : composantes) groupes->AjouterComposante(composante, copie);
    }
  } else {
    // The subjects of the source, through the service as a client asks them.
    const Ptr<IServiceRessource> ressources = ListeProxies()->GetService<IServiceRessource>();
    TXiRelationRessourceMatiere& matieres = *base.XiRelationRessourceMatiere();
    for (const uint32_t l : matieres.IdentsParRessource(ANumeroRessource)) {
      const TypeRelationRessourceMatiere lien = matieres.Lire(l);
      uint32_t cree = 0;
      ressources->AjouterMatiere(copie, lien.NumeroMatiere, lien.GenreRessource, cree, lien.NumeroMatierePerso);
    }
  }
  transaction.Terminer(nullptr);
  ANumeroCree = copie;
}

}  // namespace ks
