#include "database/donnees/NetXi.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/FinLecture.h"
#include "core/system/Stream.h"
#include "database/base/BaseXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetXi, ExceptionPostLectureArticle, "Exception TActionPostLectureArticle.DoExecuter")
KS_CHAINE_RESSOURCE(NetXi, ArticleInexistant, "Article inexistant %s (%s)")
KS_CHAINE_RESSOURCE(NetXi, ErreurEcritureEntete, "%s : Erreur écriture entête")
KS_CHAINE_RESSOURCE(NetXi, EcritureArticleInexistant, "Demande écriture article inexistant")
KS_CHAINE_RESSOURCE(NetXi, ExceptionEgal, "Exception = ")
KS_CHAINE_RESSOURCE(NetXi, ErreurEcritureMarqueur, "%s : Erreur écriture marqueur article")
KS_CHAINE_RESSOURCE(NetXi, ErreurEcritureDonnees, "Erreur écriture données de la table %s")
KS_CHAINE_RESSOURCE(NetXi, NombreArticlesEcrits, "%s : %d articles écrits pour %d annoncés")
KS_CHAINE_RESSOURCE(NetXi, ErreurLectureEntete, "%s : Erreur lecture entête")
KS_CHAINE_RESSOURCE(NetXi, ErreurChargement, "LireDonnee %s : Erreur chargement")
KS_CHAINE_RESSOURCE(NetXi, CanaryNonVerifie, "%s - Canary article non vérifié (décalage ?)")
KS_CHAINE_RESSOURCE(NetXi, ArticleNonEcrit, "%s - Article non écrit")
KS_CHAINE_RESSOURCE(NetXi, LectureErreurConvertion, "LireArticle %s : Erreur de convertion")
KS_CHAINE_RESSOURCE(NetXi, LectureIdentNul, "LireArticle %s : Ident = 0")
KS_CHAINE_RESSOURCE(NetXi, IdentsEpuises, "%s : compteur d'idents épuisé (%s)")
KS_CHAINE_RESSOURCE(NetXi, LectureErreurCreation, "LireArticle %s : Erreur de création - %s")
KS_CHAINE_RESSOURCE(NetXi, ErreurConvertisseursPostTable, "Erreur convertisseurs PostTable %s")
KS_CHAINE_RESSOURCE(NetXi, CommandeErreurConvertion, "TraiterCommande %s : Erreur de convertion")
KS_CHAINE_RESSOURCE(NetXi, CommandeIdentIncoherent, "TraiterCommande %s : Ident = %s au lieu de %s")
KS_CHAINE_RESSOURCE(NetXi, CreationImpossible, "Impossible de créer un article (%s) - Erreur = %d")
KS_CHAINE_RESSOURCE(NetXi, ModificationImpossible, "Impossible de modifier unarticle (%s) - Erreur = %d")
KS_CHAINE_RESSOURCE(NetXi, SuppressionImpossible, "Impossible de supprimer un article (%s) - Erreur = %d")
KS_CHAINE_RESSOURCE(NetXi, SuppressionBatchImpossible, "Impossible de supprimer articles en batch")

namespace {
// Raises ARefus's exception (an EResultat of its class) when there is one.
void NetXiDeclencherRefus(const Ptr<IResultat>& ARefus) {
  if (ARefus) ARefus->CreerException()->Declencher();
}

Ptr<IResultat> NetXiErreur(const QString& AMessage) { return Nouveau<TErreur>(AMessage); }
}  // namespace

// ---------------------------------------------------------------------------

void TActionPostLectureArticle::DoExecuter(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  if (!FActif) return;
  try {
    Executer(ANumero, AErreur);
  } catch (const Exception& e) {
    AErreur = NetXiErreur(NetXi_RS_ExceptionPostLectureArticle() + e.Message());
  }
}

// ---------------------------------------------------------------------------

TNetXi::TNetXi(IInfosNetBase* ABase, const TypeVersion& AVersion, ISessionDeTravail* ASession, const QString& ANom,
               TXiClientServeur_* ATable, TBaseXi* ABaseXi)
    : TCustomNetTable(ABase, ANom, AVersion), FTable(ATable), FBaseXi(ABaseXi), FSession(ASession) {}

bool TNetXi::EstPersistanceDeSaTable() const {
  return FTable && !(InfosNetBase() && EtatPresent(InfosNetBase()->Etats(), EtatNetBaseCopieDeTravail));
}

void TNetXi::AfterConstruction() {
  TCustomNetTable::AfterConstruction();
  if (EstPersistanceDeSaTable()) {
    FTable->SetPersistance(this);
    FPersistanceInstallee = true;
  }
}

void TNetXi::Destroy() {
  FActionsPostLecture.clear();
  if (FPersistanceInstallee) FTable->SetPersistance(nullptr);
  FPersistanceInstallee = false;
  FSession = nullptr;
  TCustomNetTable::Destroy();
}

void TNetXi::AjouterActionPostLecture(std::unique_ptr<TActionPostLectureArticle> AAction) {
  if (AAction) FActionsPostLecture.push_back(std::move(AAction));
}

bool TNetXi::EnLecture() const {
  return InfosNetBase() && EtatPresent(InfosNetBase()->Etats(), EtatNetBaseLecture);
}

QString TNetXi::NomClasseTable() { return FTable ? FTable->ClassName() : QString(); }

int32_t TNetXi::NombreEnregistrements() { return FTable ? FTable->NombreArticles() : 0; }

QString TNetXi::TexteArticleInexistant() {
  return Format(NetXi_RS_ArticleInexistant(), NomDonnee(), ClassName());
}

QString TNetXi::TexteHookRefus() const {
  const THookXi* hook = FTable ? FTable->HookRefus() : nullptr;
  if (!hook) return {};
  if (const auto* index = dynamic_cast<const TIndexXi*>(hook)) return index->ToString();
  return hook->ClassName();
}

// ---------------------------------------------------------------------------
// Records in their stored form.

namespace {
// The bound of the formatter the records are read in place under, found once
// by TEnPlace: the cross-cast costs more than a small record.
struct TBorneEnPlace {
  IFormatter* Formateur = nullptr;
  const IFinLecture* Borne = nullptr;
};
thread_local TBorneEnPlace tBorneEnPlace;
}  // namespace

// For the time of the records of a table read or written whole: when the
// formatter lies over a memory image and the stored layout allows it, the
// markers and records are read in place in the image (a string's text
// converted once, straight into the record buffer) and written into it whole,
// instead of one formatter call per field. The bytes are the same either way.
class TNetXi::TEnPlace {
 public:
  TEnPlace(TNetXi& ANetXi, IFormatter* AFormateur) : FNetXi(ANetXi), FBornePrecedente(tBorneEnPlace) {
    const TImageRecordBinaire* image = FNetXi.Serialisateur() ? FNetXi.Serialisateur()->ImageRecord() : nullptr;
    TMemoryStream* flux = image ? ImageEnPlace(AFormateur) : nullptr;
    if (!flux) return;
    FNetXi.FFormateurImage = AFormateur;
    tBorneEnPlace = {AFormateur, dynamic_cast<const IFinLecture*>(AFormateur)};
    FNetXi.FImage = flux;
    FNetXi.FImageRecord = image;
  }
  ~TEnPlace() {
    tBorneEnPlace = FBornePrecedente;
    FNetXi.FFormateurImage = nullptr;
    FNetXi.FImage = nullptr;
    FNetXi.FImageRecord = nullptr;
  }
  TEnPlace(const TEnPlace&) = delete;
  TEnPlace& operator=(const TEnPlace&) = delete;

 private:
  TNetXi& FNetXi;
  TBorneEnPlace FBornePrecedente;
};

void TNetXi::LireEnregistrement(IFormatter* AFormateur, void* AEnregistrement) {
  if (EnPlace(AFormateur)) {
    // Bytes that run out, or a forged count, raise as the formatter's read does.
    const uint8_t* debut = FImage->Memory();
    const int64_t position = std::min(FImage->Position(), FImage->Size());
    // Within the data item being read, not only within the file.
    const IFinLecture* borne = tBorneEnPlace.Formateur == AFormateur ? tBorneEnPlace.Borne
                                                                       : dynamic_cast<const IFinLecture*>(AFormateur);
    const int64_t fin = std::max(FinLectureBorne(borne, FImage), position);
    FImage->SetPosition(position + FImageRecord->Lire(debut + position, debut + fin, AEnregistrement));
    return;
  }
  Serialisateur()->LireValeur(AFormateur, AEnregistrement);
}

void TNetXi::EcrireEnregistrement(IFormatter* AFormateur, const void* AEnregistrement) {
  if (EnPlace(AFormateur)) {
    // The record's bytes made whole, then appended in one write.
    const int64_t taille = FImageRecord->Taille(AEnregistrement);
    if (taille > INT32_MAX) throw TCustomFormateur::ErreurEcriture();
    FOctetsArticle.resize(std::size_t(taille));
    FImageRecord->Ecrire(FOctetsArticle.data(), AEnregistrement);
    if (FImage->Write(FOctetsArticle.data(), int32_t(taille)) != int32_t(taille))
      throw TCustomFormateur::ErreurEcriture();
    return;
  }
  Serialisateur()->EcrireValeur(AFormateur, AEnregistrement);
}

bool TNetXi::LireMarqueur(IFormatter* AFormateur, uint32_t& AMarqueur) {
  if (FImageMarqueurs && AFormateur == FFormateurMarqueurs) {
    // The four bytes the formatter would read, without a call through it
    // (the records in place or not).
    const int64_t position = std::min(FImageMarqueurs->Position(), FImageMarqueurs->Size());
    if (FinLectureBorne(FBorneMarqueurs, FImageMarqueurs) - position < 4) return false;
    std::memcpy(&AMarqueur, FImageMarqueurs->Memory() + position, 4);
    FImageMarqueurs->SetPosition(position + 4);
    return true;
  }
  try {
    return AFormateur->LireCardinal(AMarqueur) == 4;
  } catch (const Exception&) {
    return false;
  }
}

bool TNetXi::EcrireMarqueur(IFormatter* AFormateur, uint32_t AMarqueur) {
  try {
    if (EnPlace(AFormateur)) return FImage->Write(&AMarqueur, 4) == 4;
    return AFormateur->EcrireCardinal(AMarqueur) == 4;
  } catch (const Exception&) {
    return false;
  }
}

void TNetXi::LireArticleDans(IFormatter* AFormateur, void* ARecord) {
  LireEnregistrement(AFormateur, TamponEnregistrement());
  Ptr<IResultat> erreur;
  ConvertirTamponEnArticle(ARecord, erreur, TypeActionNetXi::Creation);
  if (erreur) throw EExceptionDeserialisationArticle(erreur.get());
}

void TNetXi::EcrireArticleDe(IFormatter* AFormateur, const void* ARecord, uint32_t ANumero) {
  Ptr<IResultat> erreur;
  ConvertirArticleEnTampon(ARecord, erreur, ANumero, false);
  if (erreur) throw EExceptionSerialisationArticle(erreur.get());
  EcrireEnregistrement(AFormateur, TamponEnregistrement());
}

uint32_t TNetXi::ConvertirNumeroEnIdent(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  const void* record = FTable ? FTable->GetDonneesArticle(ANumero) : nullptr;
  if (!record) return 0;
  ConvertirArticleEnTampon(record, AErreur, ANumero, false);
  return FTable->IdentContenu(record);
}

// ---------------------------------------------------------------------------
// Writing.

void TNetXi::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  FNombreArticles = GetEnvoiPartiel() ? FIdents.Count() : NombreEnregistrements();
  TCustomNetTable::Serialiser(AFormateur, AFormat);
}

void TNetXi::EcrireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  uint8_t entete[8];
  const uint32_t compteur = FTable ? FTable->DernierIdent() : 0;
  const int32_t nombre = FNombreArticles;
  // Little-endian on every platform this program runs on (x86-64, aarch64).
  std::memcpy(entete, &compteur, 4);
  std::memcpy(entete + 4, &nombre, 4);
  bool ecrit = false;
  try {
    ecrit = AFormateur->EcrireOctets(entete, 8) == 8;
  } catch (const Exception&) {
    ecrit = false;
  }
  if (!ecrit)
    throw EExceptionEcritureFichier(NetXiErreur(Format(NetXi_RS_ErreurEcritureEntete(), NomDonnee())).get());
}

void TNetXi::EcrireArticle(IFormatter* AFormateur, uint32_t ANumero, Ptr<IResultat>& AErreur) {
  const void* record = FTable->GetDonneesArticle(ANumero);
  if (!record) {
    AErreur = NetXiErreur(NetXi_RS_EcritureArticleInexistant());
    return;
  }
  // Only a conversion that raises leaves the row unwritten; one that answers
  // errors (a reference reported by its rule) writes the row as converted,
  // its errors reported: the row is not lost from the file.
  Ptr<IResultat> erreur;
  bool converti = true;
  try {
    ConvertirArticleEnTampon(record, erreur, ANumero, false);
  } catch (EExceptionSerialisationArticle& e) {
    const Ptr<IResultat> resultat = e.GetResultat();
    erreur = NetXiErreur(resultat ? resultat->GetMessage() : e.Message());
    converti = false;
  } catch (const Exception& e) {
    erreur = NetXiErreur(NetXi_RS_ExceptionEgal() + e.Message());
    converti = false;
  }
  if (!EcrireMarqueur(AFormateur, converti ? MarqueurArticleEcrit : MarqueurArticleNonEcrit))
    throw EExceptionEcritureFichier(
        NetXiErreur(Format(NetXi_RS_ErreurEcritureMarqueur(), NomDonnee())).get());
  AErreur = erreur;
  if (converti) EcrireEnregistrement(AFormateur, TamponEnregistrement());
}

void TNetXi::EcrireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  if (!FTable) return;
  const TEnPlace enPlace(*this, AFormateur);
  const QString titre = Format(NetXi_RS_ErreurEcritureDonnees(), NomDonnee());
  if (GetEnvoiPartiel()) {
    for (uint32_t ident : FIdents) {
      const uint32_t numero = FTable->NumeroDepuisIdent(ident);
      if (numero == 0) continue;
      Ptr<IResultat> erreur;
      EcrireArticle(AFormateur, numero, erreur);
      AjouterErreur(erreur.get(), AErreur, titre);
    }
    return;
  }
  int32_t ecrits = 0;
  for (uint32_t numero : FTable->Numeros()) {
    Ptr<IResultat> erreur;
    EcrireArticle(AFormateur, numero, erreur);
    AjouterErreur(erreur.get(), AErreur, titre);
    ++ecrits;
  }
  if (ecrits != FNombreArticles)
    throw EExceptionEcritureFichier(
        NetXiErreur(Format(NetXi_RS_NombreArticlesEcrits(), NomDonnee(), ecrits,
                           FNombreArticles))
            .get());
}

// ---------------------------------------------------------------------------
// Reading.

void TNetXi::LireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  uint8_t entete[8];
  bool lu = false;
  try {
    lu = AFormateur->LireOctets(entete, 8) == 8;
  } catch (const Exception&) {
    lu = false;
  }
  if (!lu)
    throw EExceptionLectureStream(NetXiErreur(Format(NetXi_RS_ErreurLectureEntete(), NomDonnee())).get());
  uint32_t compteur = 0;
  int32_t nombre = 0;
  std::memcpy(&compteur, entete, 4);
  std::memcpy(&nombre, entete + 4, 4);
  // At the last ident the next creation would hand out ident 0, which no
  // reading accepts: the row made then would be lost.
  if (compteur == std::numeric_limits<uint32_t>::max())
    throw EExceptionLectureStream(
        NetXiErreur(Format(NetXi_RS_IdentsEpuises(), NomDonnee(), QString::number(compteur))).get());
  if (FTable) FTable->SetDernierIdent(compteur);
  FNombreArticles = nombre;
}

void TNetXi::LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  const QString titre = Format(NetXi_RS_ErreurChargement(), NomDonnee());
  const TEnPlace enPlace(*this, AFormateur);
  // Over a memory image (the records in place or not), the table is sized
  // once for the records announced, as far as the bytes left can hold them
  // (a marker and a few bytes each): a forged count sizes nothing beyond
  // what the image could describe.
  TMemoryStream* image = FNombreArticles > 0 ? (FImage ? FImage : ImageEnPlace(AFormateur)) : nullptr;
  if (image && FTable) {
    const int64_t reste = std::max<int64_t>(0, image->Size() - image->Position());
    FTable->PrevoirCreations(int32_t(std::min<int64_t>(FNombreArticles, reste / 8)));
  }
  // Into an empty table outside any level, the rows are loaded: the indexes
  // that refuse nothing take them in one pass once read, the unique ones
  // check each row as it comes (TCustomXi::DebuterChargement). The load ends
  // however the reading ends.
  struct TFinChargement {
    TCustomXi* Table;
    ~TFinChargement() {
      if (Table) Table->TerminerChargement();
    }
  } chargement{FTable && FNombreArticles > 0 && FTable->DebuterChargement() ? FTable : nullptr};
  struct TMarqueursEnPlace {
    TNetXi& NetXi;
    ~TMarqueursEnPlace() {
      NetXi.FFormateurMarqueurs = nullptr;
      NetXi.FImageMarqueurs = nullptr;
      NetXi.FBorneMarqueurs = nullptr;
    }
  } marqueurs{*this};
  if (image) {
    FFormateurMarqueurs = AFormateur;
    FImageMarqueurs = image;
    FBorneMarqueurs = dynamic_cast<const IFinLecture*>(AFormateur);
  }
  for (int32_t i = 0; i < FNombreArticles; ++i) {
    Ptr<IResultat> erreur;
    LireArticle(AFormateur, erreur);
    AjouterErreur(erreur.get(), AErreur, titre);
  }
  // Read whole: the rows the unique indexes set aside join their trees now,
  // before the next table is read.
  if (TCustomXi* table = std::exchange(chargement.Table, nullptr)) table->FinirChargement();
}

bool TNetXi::LireDonneesDirectes(IFormatter* AFormateur, Ptr<IResultat>& AErreur, TPreneurEnregistrements& APreneur) {
  const TImageRecordBinaire* layout = Serialisateur() ? Serialisateur()->ImageRecord() : nullptr;
  TMemoryStream* image = layout ? ImageEnPlace(AFormateur) : nullptr;
  if (!image) return false;
  const int64_t debutBloc = image->Position();
  const uint8_t* octets = image->Memory();
  int64_t position = std::min(debutBloc, image->Size());
  // Within the data item being read, not only within the file (as LireEnregistrement).
  const int64_t fin = std::max(FinLectureBorne(dynamic_cast<const IFinLecture*>(AFormateur), image), position);
  void* tampon = TamponEnregistrement();
  bool regulier = true;
  try {
    for (int32_t i = 0; i < FNombreArticles; ++i) {
      uint32_t marqueur = 0;
      if (fin - position < 4) {
        regulier = false;
        break;
      }
      std::memcpy(&marqueur, octets + position, 4);
      position += 4;
      if (marqueur != MarqueurArticleEcrit) {
        regulier = false;
        break;
      }
      const int64_t prisEnPlace = APreneur.PrendreEnPlace(octets + position, octets + fin);
      if (prisEnPlace > 0) {
        position += prisEnPlace;
        continue;
      }
      if (prisEnPlace < 0) {
        regulier = false;
        break;
      }
      position += layout->Lire(octets + position, octets + fin, tampon);
      if (!APreneur.Prendre(tampon)) {
        regulier = false;
        break;
      }
    }
  } catch (const Exception&) {
    // Bytes that ran out or a forged count: the ordinary read below raises
    // it again at the same record, with its own text.
    regulier = false;
  }
  if (regulier) {
    image->SetPosition(position);
    return true;
  }
  APreneur.AvantRelecture();
  image->SetPosition(debutBloc);
  TNetXi::LireDonnees(AFormateur, AErreur);
  return true;
}

void TNetXi::LireArticle(IFormatter* AFormateur, Ptr<IResultat>& AErreur) {
  // The row is built in its article: the creation takes it without a copy
  // (given back when the row is refused or abandoned).
  std::optional<TRecordEnPlace> temporaire;
  if (FTable) temporaire.emplace(*FTable);
  void* record = temporaire ? temporaire->Record() : nullptr;

  uint32_t marqueur = 0;
  const bool lu = LireMarqueur(AFormateur, marqueur);
  if (!lu || (marqueur != MarqueurArticleEcrit && marqueur != MarqueurArticleNonEcrit))
    throw EExceptionLectureFichier(
        NetXiErreur(Format(NetXi_RS_CanaryNonVerifie(), NomDonnee())).get());
  if (marqueur == MarqueurArticleNonEcrit) {
    AErreur = NetXiErreur(Format(NetXi_RS_ArticleNonEcrit(), NomDonnee()));
    return;
  }

  LireEnregistrement(AFormateur, TamponEnregistrement());
  for (const auto& action : FActionsPostLecture) action->Init();
  // The title is made only when an error is chained: a record read costs no text.
  auto ajouterErreurConversion = [&](IResultat* AEnfant) {
    if (AEnfant) AjouterErreur(AEnfant, AErreur, Format(NetXi_RS_LectureErreurConvertion(), NomDonnee()));
  };
  try {
    Ptr<IResultat> conversion;
    ConvertirTamponEnArticle(record, conversion, TypeActionNetXi::Creation);
    if (conversion) {
      if (Supports<IAbandonLectureArticle>(conversion)) return;
      ajouterErreurConversion(conversion.get());
      // A record its converter rejects is said and left out.
      if (Supports<IRejetLectureArticle>(conversion)) return;
    }
    if (!FTable) return;

    const uint32_t ident = FTable->IdentContenu(record);
    if (ident == 0) {
      ajouterErreurConversion(NetXiErreur(Format(NetXi_RS_LectureIdentNul(), NomDonnee())).get());
      return;
    }
    if (ident == std::numeric_limits<uint32_t>::max()) {
      ajouterErreurConversion(
          NetXiErreur(Format(NetXi_RS_IdentsEpuises(), NomDonnee(), QString::number(ident))).get());
      return;
    }
    if (ident > FTable->DernierIdent()) FTable->SetDernierIdent(ident);
    const uint32_t numero = FTable->Creer(record);
    if (numero == 0) {
      ajouterErreurConversion(
          NetXiErreur(Format(NetXi_RS_LectureErreurCreation(), NomDonnee(), TexteHookRefus())).get());
      return;
    }
    Ptr<IResultat> apres;
    ApresCreationArticleLu(TamponEnregistrement(), numero, apres, record);
    for (const auto& action : FActionsPostLecture) {
      Ptr<IResultat> erreur;
      action->DoExecuter(numero, erreur);
      ajouterErreurConversion(erreur.get());
    }
    ajouterErreurConversion(apres.get());
  } catch (EExceptionDeserialisationArticle& e) {
    const Ptr<IResultat> resultat = e.GetResultat();
    ajouterErreurConversion(NetXiErreur(resultat ? resultat->GetMessage() : e.Message()).get());
  }
}

void TNetXi::ApresLecture(Ptr<IResultat>& AErreur) {
  const uint32_t etats = InfosNetBase() ? InfosNetBase()->Etats() : 0;
  if (FTable && FBaseXi && !EtatPresent(etats, EtatNetBaseSansArticlesInitiaux)) {
    const bool drapeau = EtatPresent(etats, EtatNetBaseFluxRecu) && !EtatPresent(etats, EtatNetBaseFluxRecuComplet) &&
                         !EtatPresent(etats, EtatNetBaseSansInitiaux21);
    FBaseXi->CreerArticlesInitiaux(&FTable->ClassType(), drapeau);
  }
  if (FConvertisseurs && FTable) {
    Ptr<IResultat> erreur;
    FConvertisseurs->TraiterPostTable(&FTable->ClassType(), erreur);
    AjouterErreurFormat(erreur.get(), AErreur, NetXi_RS_ErreurConvertisseursPostTable(), NomDonnee());
  }
}

// ---------------------------------------------------------------------------
// The business services' path.

Ptr<IResultat> TNetXi::CreerArticle(void* ARecord, uint32_t& ANumero) {
  ANumero = 0;
  const uint32_t ancienIdent = FTable->IdentContenu(ARecord);
  const uint32_t ident = FTable->DernierIdent() + 1;
  FTable->DefinirIdentContenu(ARecord, ident);
  try {
    AvantOperation(TypeActionNetXi::Creation, 0, ARecord);
  } catch (const Exception&) {
    // A descriptor's hook never stops the operation.
  }
  const uint32_t numero = FTable->Creer(ARecord);
  if (numero == 0) {
    // Refused: the caller's record and the counter stay as they were.
    FTable->DefinirIdentContenu(ARecord, ancienIdent);
    const QString infos = FTable->Statut() == StatutCreationRefusee ? TexteHookRefus() : QString();
    return Nouveau<TResultatBaseCreationImpossible>(this, infos);
  }
  FTable->SetDernierIdent(ident);
  EnregistrerCommande(TypeActionNetXi::Creation, std::span<const uint32_t>(&numero, 1));
  if (FSession) FSession->Marquer();
  NotifierOperation(TypeActionNetXi::Creation, numero);
  FTable->TryLireArticle(numero, ARecord);
  ANumero = numero;
  return nullptr;
}

Ptr<IResultat> TNetXi::ModifierArticle(uint32_t ANumero, const void* ARecord) {
  try {
    AvantOperation(TypeActionNetXi::Modification, ANumero, ARecord);
  } catch (const Exception&) {
    // A descriptor's hook never stops the operation.
  }
  if (!FTable->Modifier(ANumero, ARecord)) {
    const QString infos = FTable->Statut() == StatutModificationRefusee ? TexteHookRefus() : QString();
    return Nouveau<TResultatBaseModificationImpossible>(this, infos);
  }
  EnregistrerCommande(TypeActionNetXi::Modification, std::span<const uint32_t>(&ANumero, 1));
  if (FSession) FSession->Marquer();
  NotifierOperation(TypeActionNetXi::Modification, ANumero);
  return nullptr;
}

Ptr<IResultat> TNetXi::SupprimerArticle(uint32_t ANumero) {
  if (AvantSuppressionEcoutee()) {
    const TTamponRecord copie(*FTable);
    FTable->TryLireArticle(ANumero, copie.Record());
    try {
      AvantOperation(TypeActionNetXi::Suppression, ANumero, copie.Record());
    } catch (const Exception&) {
      // A descriptor's hook never stops the operation.
    }
  }
  if (!FTable->ArticleExiste(ANumero)) return Nouveau<TResultatBaseSuppressionImpossible>(this);
  // The command is recorded while the record still exists.
  EnregistrerCommande(TypeActionNetXi::Suppression, std::span<const uint32_t>(&ANumero, 1));
  if (!FTable->Supprimer(ANumero)) return Nouveau<TResultatBaseSuppressionImpossible>(this);
  if (FSession) FSession->Marquer();
  NotifierOperation(TypeActionNetXi::Suppression, ANumero);
  return nullptr;
}

Ptr<IResultat> TNetXi::SupprimerArticles(const TCardinalDynArray& ANumeros) {
  try {
    AvantOperation(TypeActionNetXi::Suppression, 0, nullptr, ANumeros);
  } catch (const Exception&) {
    // A descriptor's hook never stops the operation.
  }
  // The table's batch stops at the first number it cannot delete, the ones
  // before it gone (and it answers 0 for a number 0): a batch naming an
  // absent record, or one record twice, is refused whole before anything is
  // recorded or deleted.
  std::set<uint32_t> vus;
  for (uint32_t numero : ANumeros)
    if (!FTable->ArticleExiste(numero) || !vus.insert(numero).second)
      return Nouveau<TResultatBaseSuppressionImpossible>(this);
  EnregistrerCommande(TypeActionNetXi::Suppression, ANumeros);
  // The table's own batch deletion: its hooks are told the batch begins and ends.
  if (FTable->SupprimerListe(ANumeros) != 0) return Nouveau<TResultatBaseSuppressionImpossible>(this);
  return nullptr;
}

uint32_t TNetXi::Creer(void* ARecord) {
  uint32_t numero = 0;
  NetXiDeclencherRefus(CreerArticle(ARecord, numero));
  return numero;
}

bool TNetXi::Modifier(uint32_t ANumero, const void* ARecord) {
  NetXiDeclencherRefus(ModifierArticle(ANumero, ARecord));
  return true;
}

bool TNetXi::Supprimer(uint32_t ANumero) {
  NetXiDeclencherRefus(SupprimerArticle(ANumero));
  return true;
}

void TNetXi::SupprimerBatch(const TCardinalDynArray& ANumeros) { NetXiDeclencherRefus(SupprimerArticles(ANumeros)); }

// ---------------------------------------------------------------------------
// Commands applied to the table.

void TNetXi::TraiterCommande(const void* AEnregistrement, TypeActionNetXi AAction, Ptr<IResultat>& AErreur,
                             uint32_t AIdent) {
  if (!FTable) return;
  const bool lecture = EnLecture();
  uint32_t numero = 0;
  if (AAction != TypeActionNetXi::Creation) {
    numero = FTable->NumeroDepuisIdent(AIdent);
    if (numero == 0) return;
  }
  if (!lecture) {
    try {
      AvantTraitementCommande(AAction, numero);
    } catch (const Exception&) {
      // A descriptor's hook never stops the command.
    }
  }
  const TTamponRecord temporaire(*FTable);
  void* record = temporaire.Record();
  if (AAction == TypeActionNetXi::Creation)
    FTable->InitialiserNouvelArticle(record);
  else
    FTable->TryLireArticle(numero, record);
  if (AAction != TypeActionNetXi::Suppression) {
    Ptr<IResultat> conversion;
    ConvertirEnArticle(AEnregistrement, record, conversion, AAction);
    AjouterErreur(conversion.get(), AErreur,
                  Format(NetXi_RS_CommandeErreurConvertion(), NomDonnee()));
    // The record keeps the ident the command names: a record without one
    // could not be read back from the base file, and a modification that
    // changed it would put the record under another record's ident. Such a
    // command is refused and the table is left as it was.
    const uint32_t identLu = FTable->IdentContenu(record);
    const bool incoherent = AAction == TypeActionNetXi::Creation ? identLu == 0 : identLu != AIdent;
    if (FTable->AIdent() && incoherent) {
      const Ptr<IResultat> refus = NetXiErreur(Format(NetXi_RS_CommandeIdentIncoherent(), NomDonnee(),
                                                      QString::number(identLu), QString::number(AIdent)));
      if (!AErreur) AErreur = refus;
      else AErreur->AjouterResultat(refus.get());
      return;
    }
    // The last ident is refused as the readers refuse it: the table's counter
    // raised to it would hand out ident 0 next, and a base saved so would
    // not open again.
    if (FTable->AIdent() && identLu == std::numeric_limits<uint32_t>::max()) {
      const Ptr<IResultat> refus =
          NetXiErreur(Format(NetXi_RS_IdentsEpuises(), NomDonnee(), QString::number(identLu)));
      if (!AErreur) AErreur = refus;
      else AErreur->AjouterResultat(refus.get());
      return;
    }
  }
  if (!lecture) {
    try {
      AvantOperation(AAction, numero, record);
    } catch (const Exception&) {
      // A descriptor's hook never stops the command.
    }
  }
  Ptr<IResultat> echec;
  switch (AAction) {
    case TypeActionNetXi::Creation: {
      numero = FTable->Creer(record);
      if (numero != 0) {
        const uint32_t ident = FTable->IdentContenu(record);
        if (ident > FTable->DernierIdent()) FTable->SetDernierIdent(ident);
      } else {
        echec = NetXiErreur(Format(NetXi_RS_CreationImpossible(), NomDonnee(),
                                   -FTable->Statut()));
      }
      break;
    }
    case TypeActionNetXi::Modification: {
      const uint32_t ident = FTable->IdentContenu(record);
      if (ident > FTable->DernierIdent()) FTable->SetDernierIdent(ident);
      if (!FTable->Modifier(numero, record))
        echec = NetXiErreur(Format(NetXi_RS_ModificationImpossible(), NomDonnee(),
                                   -FTable->Statut()));
      break;
    }
    case TypeActionNetXi::Suppression:
      if (!FTable->Supprimer(numero))
        echec = NetXiErreur(Format(NetXi_RS_SuppressionImpossible(),
                                   NomDonnee(), -FTable->Statut()));
      break;
  }
  if (echec) {
    if (!AErreur) AErreur = echec;
    else AErreur->AjouterResultat(echec.get());
    return;
  }
  if (lecture) {
    if (AAction != TypeActionNetXi::Suppression) {
      Ptr<IResultat> apres;
      ApresCreationArticleLu(AEnregistrement, numero, apres, record);
      AjouterErreur(apres.get(), AErreur,
                    Format(NetXi_RS_CommandeErreurConvertion(), NomDonnee()));
    }
  } else {
    NotifierOperation(AAction, AAction == TypeActionNetXi::Suppression ? 0 : numero);
    if (!AErreur) ApresTraitementCommande(AAction, numero);
  }
}

void TNetXi::TraiterSuppressionBatch(const TCardinalDynArray& ANumeros, Ptr<IResultat>& AErreur) {
  if (!FTable) return;
  const bool lecture = EnLecture();
  try {
    AvantOperation(TypeActionNetXi::Suppression, 0, nullptr, ANumeros);
  } catch (const Exception&) {
    // A descriptor's hook never stops the command.
  }
  const QString titre = NetXi_RS_SuppressionBatchImpossible();
  for (uint32_t numero : ANumeros) {
    if (!lecture) {
      try {
        AvantTraitementCommande(TypeActionNetXi::Suppression, numero);
      } catch (const Exception&) {
        // A descriptor's hook never stops the command.
      }
    }
    if (!FTable->Supprimer(numero)) {
      AjouterErreur(NetXiErreur(Format(NetXi_RS_SuppressionImpossible(),
                                       NomDonnee(), -FTable->Statut()))
                        .get(),
                    AErreur, titre);
      continue;
    }
    if (!lecture) ApresTraitementCommande(TypeActionNetXi::Suppression, numero);
  }
}

// ---------------------------------------------------------------------------

uint32_t TPersistanceBidonPourIdentsAuto::Creer(void* ARecord) {
  const uint32_t ancien = FTable->IdentContenu(ARecord);
  FTable->DefinirIdentContenu(ARecord, FTable->NouvelIdent());
  const uint32_t numero = FTable->Creer(ARecord);
  if (numero == 0) {
    FTable->SetDernierIdent(FTable->DernierIdent() - 1);
    FTable->DefinirIdentContenu(ARecord, ancien);
    throw EExceptionCreationImpossible(FTable);
  }
  return numero;
}

bool TPersistanceBidonPourIdentsAuto::Modifier(uint32_t ANumero, const void* ARecord) {
  if (!FTable->Modifier(ANumero, ARecord)) throw EExceptionModificationImpossible();
  return true;
}

bool TPersistanceBidonPourIdentsAuto::Supprimer(uint32_t ANumero) {
  if (!FTable->Supprimer(ANumero)) throw EExceptionArticleInexistant(FTable, ANumero);
  return true;
}

void TPersistanceBidonPourIdentsAuto::SupprimerBatch(const TCardinalDynArray& ANumeros) {
  if (const uint32_t echec = FTable->SupprimerListe(ANumeros)) throw EExceptionArticleInexistant(FTable, echec);
}

QString TPersistanceBidonPourIdentsAuto::Nom() { return FTable->ClassName() + QStringLiteral("_tmp"); }

KS_CLASSE_DEFINIE(TActionPostLectureArticle)
KS_CLASSE_DEFINIE(TNetXi)
KS_CLASSE_DEFINIE(TPersistanceBidonPourIdentsAuto)

}  // namespace ks
