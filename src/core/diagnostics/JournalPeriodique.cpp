#include "core/diagnostics/JournalPeriodique.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/Journaux.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(JournalPeriodique, TraceActivee, "Trace activée")
KS_CHAINE_RESSOURCE(JournalPeriodique, TraceDesactivee, "Trace désactivée")
KS_CHAINE_RESSOURCE(JournalPeriodique, AjoutJournal, "Ajout du journal %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, SuppressionJournal, "Suppression du journal %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, TransfertLogHierDe, "Transfert log d'hier de %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, LogHierInexistant, "Log d'hier inexistant")
KS_CHAINE_RESSOURCE(JournalPeriodique, TransfertDuLog, "Transfert du log %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, CreationRepertoireImpossible, "Impossible de créer le répertoire %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, ErreurCopieFichier, "Erreur de la copie du fichier %s vers %s")

namespace {

// Fixed separators: the names of the files and the timestamps do not follow
// the user's settings.
const TFormatSettings& ReglagesJournalPeriodique() {
  static const TFormatSettings reglages;
  return reglages;
}

// Whether ANom is a file of the journal: a date of the journal's form, then
// the extension.
bool EstFichierJournalPeriodique(const QString& ANom, bool AJournalier, const QString& AExtension) {
  if (!ANom.endsWith(AExtension)) return false;
  const QString date = ANom.left(ANom.size() - AExtension.size());
  const int longueur = AJournalier ? 10 : 7;
  if (date.size() != longueur) return false;
  for (int i = 0; i < longueur; ++i) {
    const bool tiret = i == 4 || i == 7;
    if (tiret ? date[i] != u'-' : !date[i].isDigit()) return false;
  }
  return true;
}

// The class of the object behind a provider, for the trace.
QString ClasseFournisseurStatistiques(IFournisseurLogStatistiques* AFournisseur) {
  const auto* objet = dynamic_cast<const TObject*>(AFournisseur);
  return objet ? objet->ClassName() : QString();
}

}  // namespace

TJournalHttpPeriodiqueSimple::TJournalHttpPeriodiqueSimple(const QString& ANom, uint32_t ATailleMaxMo,
                                                           bool ATracerActivation, bool AHorodatage, bool AJournalier,
                                                           const QString& ADossier, const QString& AExtension)
    : FNom(ANom),
      FDossier(ADossier.isEmpty() || ADossier.endsWith(u'/') ? ADossier : ADossier + u'/'),
      FExtension(AExtension),
      FTailleMax(int64_t(ATailleMaxMo) * 1024 * 1024),
      FTracerActivation(ATracerActivation),
      FHorodatage(AHorodatage),
      FJournalier(AJournalier) {}

TJournalHttpPeriodiqueSimple::~TJournalHttpPeriodiqueSimple() = default;

QString TJournalHttpPeriodiqueSimple::TypeContenu() { return QStringLiteral("text/plain"); }

QString TJournalHttpPeriodiqueSimple::NomFichierDate(TDateTime ADate) const {
  return FDossier +
         FormatDateTime(FJournalier ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm"), ADate,
                        ReglagesJournalPeriodique()) +
         FExtension;
}

QString TJournalHttpPeriodiqueSimple::NomFichierCourant() const { return NomFichierDate(Now()); }

void TJournalHttpPeriodiqueSimple::SetActif(bool AValeur) {
  if (AValeur == FActif) return;
  if (!AValeur && FTracerActivation) EcrireLigne(JournalPeriodique_RS_TraceDesactivee());
  FActif = AValeur;
  if (AValeur && FTracerActivation) EcrireLigne(JournalPeriodique_RS_TraceActivee());
  // A silent journal holds no file open.
  if (!FActif) {
    FFichier.reset();
    FNomFichierOuvert.clear();
  }
}

void TJournalHttpPeriodiqueSimple::Ecrire(const QString& ATexte) {
  if (FActif) EcrireLigne(ATexte);
}

void TJournalHttpPeriodiqueSimple::EcrireLigne(const QString& ATexte) {
  try {
    const QString indentation(FIndentation, u' ');
    QString ligne = FHorodatage ? FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss:zzz"), Now(),
                                                 ReglagesJournalPeriodique()) +
                                      QStringLiteral(" : ") + indentation + ATexte
                                : indentation + ATexte;
    ligne += QStringLiteral("\r\n");
    if (!OuvrirFichierCourant()) return;
    const QByteArray octets = ligne.toUtf8();
    // Appended whole in one write; a short write leaves a partial line that
    // the next line starts after.
    if (FFichier->Write(octets.constData(), int32_t(octets.size())) != int32_t(octets.size())) {
      FFichier.reset();
      FNomFichierOuvert.clear();
    }
  } catch (const Exception&) {
    // A journal never stops its caller: the line is lost.
    FFichier.reset();
    FNomFichierOuvert.clear();
  } catch (const std::exception&) {
    FFichier.reset();
    FNomFichierOuvert.clear();
  }
}

bool TJournalHttpPeriodiqueSimple::OuvrirFichierCourant() {
  if (FDossier.isEmpty()) return false;
  const QString nom = NomFichierCourant();
  if (FFichier && nom == FNomFichierOuvert) return true;
  FFichier.reset();
  FNomFichierOuvert.clear();
  if (!TDirectory::CreateDirectory(FDossier)) return false;
  // Shared with every reader (the web console reads the files while they grow).
  auto fichier = std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofOuvertureOuCreation,
                                               TypePartageFichier::pfAucunRefus);
  if (fichier->Seek(0, TSeekOrigin::soEnd) < 0) return false;
  FFichier = std::move(fichier);
  FNomFichierOuvert = nom;
  PurgerAnciensFichiers(nom.mid(FDossier.size()));
  return true;
}

void TJournalHttpPeriodiqueSimple::PurgerAnciensFichiers(const QString& ACourant) {
  QStringList fichiers;
  for (const QString& nom : TDirectory::GetFiles(FDossier, QStringLiteral("*") + FExtension, true))
    if (EstFichierJournalPeriodique(nom, FJournalier, FExtension)) fichiers << nom;
  // The names' dates sort as their text.
  std::sort(fichiers.begin(), fichiers.end());
  int64_t total = 0;
  for (const QString& nom : fichiers) total += TFile::GetSize(FDossier + nom);
  for (const QString& nom : fichiers) {
    if (total <= FTailleMax) break;
    if (nom == ACourant) continue;
    const int64_t taille = TFile::GetSize(FDossier + nom);
    if (TFile::Delete(FDossier + nom)) total -= taille;
  }
}

// ---------------------------------------------------------------------------
// TJournalHttpPeriodiqueSimpleStats

TJournalHttpPeriodiqueSimpleStats::TJournalHttpPeriodiqueSimpleStats(const QString& ANom, uint32_t ATailleMaxMo,
                                                                     bool ATracerActivation, bool AHorodatage,
                                                                     bool AJournalier, const QString& ADossier,
                                                                     const QString& AExtension,
                                                                     const QString& ANomStatistiques)
    : TJournalHttpPeriodiqueSimple(ANom, ATailleMaxMo, ATracerActivation, AHorodatage, AJournalier, ADossier,
                                   AExtension),
      FNomStatistiques(ANomStatistiques) {}

QString TJournalHttpPeriodiqueSimpleStats::GetCheminLogHier() { return NomFichierDate(Now() - 1); }

// ---------------------------------------------------------------------------
// TListeFournisseurLogStatistiques

TListeFournisseurLogStatistiques::TListeFournisseurLogStatistiques(IDossierSpecial* ADossiers,
                                                                   const QString& ASousRepertoire)
    : TObjetInterfacable(true), FSousRepertoire(ASousRepertoire) {
  const QString dossier = ADossiers ? ADossiers->GetDossierDonneesApplication() : QString();
  FTrace = std::make_unique<TTraceSimple>(
      QStringLiteral("StatsHebergement"),
      dossier.isEmpty() ? QString() : TPath::Make(dossier, QStringLiteral("StatsHebergement.trace")), true, 1, false);
  FTrace->Activer(NiveauTraceRegistre(QStringLiteral("StatsHebergement")));
}

TListeFournisseurLogStatistiques::~TListeFournisseurLogStatistiques() = default;

void TListeFournisseurLogStatistiques::TracerStatistiques(const QString& ATexte) {
  if (!FTrace->GetNomFichier().isEmpty()) FTrace->Tracer(ATexte, 1);
}

void TListeFournisseurLogStatistiques::AjouterFournisseur(IFournisseurLogStatistiques* AFournisseur) {
  if (!AFournisseur) return;
  FFournisseurs.emplace_back(AFournisseur);
  TracerStatistiques(Format(JournalPeriodique_RS_AjoutJournal(), ClasseFournisseurStatistiques(AFournisseur)));
}

void TListeFournisseurLogStatistiques::EnleverFournisseur(IFournisseurLogStatistiques* AFournisseur) {
  const auto trouve = std::find_if(FFournisseurs.begin(), FFournisseurs.end(),
                                   [AFournisseur](const auto& AFournisseurListe) {
                                     return AFournisseurListe.get() == AFournisseur;
                                   });
  if (trouve == FFournisseurs.end()) return;
  FFournisseurs.erase(trouve);
  TracerStatistiques(
      Format(JournalPeriodique_RS_SuppressionJournal(), ClasseFournisseurStatistiques(AFournisseur)));
}

Ptr<IFournisseurLogStatistiques> TListeFournisseurLogStatistiques::GetFournisseur(int32_t AIndice) {
  if (AIndice < 0 || AIndice >= GetNombreFournisseurs()) return nullptr;
  return FFournisseurs[std::size_t(AIndice)];
}

void TListeFournisseurLogStatistiques::TransfererLogHier(const QString& ARepertoireDestination) {
  // A copy of the list: a provider may leave it while the files are copied.
  const std::vector<Ptr<IFournisseurLogStatistiques>> fournisseurs = FFournisseurs;
  for (const Ptr<IFournisseurLogStatistiques>& fournisseur : fournisseurs) {
    const QString message = TransfererLogHierFournisseur(fournisseur.get(), ARepertoireDestination);
    if (message.isEmpty()) continue;
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), message,
                                        QStringLiteral("TransfererLogHier"), 1);
    TracerStatistiques(message);
  }
}

QString TListeFournisseurLogStatistiques::TransfererLogHierFournisseur(IFournisseurLogStatistiques* AFournisseur,
                                                                       const QString& ARepertoireDestination) {
  TracerStatistiques(Format(JournalPeriodique_RS_TransfertLogHierDe(), ClasseFournisseurStatistiques(AFournisseur)));
  try {
    const QString chemin = AFournisseur->GetCheminLogHier();
    if (chemin.isEmpty() || !TFile::Exists(chemin)) {
      TracerStatistiques(JournalPeriodique_RS_LogHierInexistant());
      return {};
    }
    TracerStatistiques(Format(JournalPeriodique_RS_TransfertDuLog(), chemin));
    const QString dossier = TPath::Make(TPath::Make(ARepertoireDestination, FSousRepertoire),
                                        AFournisseur->GetNomRepertoireStatistiques());
    if (!TDirectory::CreateDirectory(dossier))
      return Format(JournalPeriodique_RS_CreationRepertoireImpossible(), dossier);
    const QString destination = TPath::Make(dossier, chemin.mid(chemin.lastIndexOf(u'/') + 1));
    if (!CopierFichier(chemin, destination, true))
      return Format(JournalPeriodique_RS_ErreurCopieFichier(), chemin, destination);
    return {};
  } catch (const Exception& E) {
    return E.Message();
  } catch (const std::exception& E) {
    return QString::fromUtf8(E.what());
  }
}

KS_CLASSE_DEFINIE(TJournalHttpPeriodiqueSimpleStats)
KS_CLASSE_DEFINIE(TListeFournisseurLogStatistiques)

}  // namespace ks
