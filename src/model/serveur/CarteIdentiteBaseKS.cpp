/*
 * Fills a card of counts, switches, dates and a base name from an in-memory base, and turns it
 * into XML text and back. Remplir sets the members, EnXml serialises them into a memory stream and
 * decodes the bytes, and LireXml goes the other way through a parsed document. Both directions use
 * a single field list that pairs element names with pointers to members, and overloads pick the
 * conversion from the member's type. A card keeps its values between calls: Remplir clears them
 * first, whereas LireXml replaces them only once the whole text has been read.
 */
#include "model/serveur/CarteIdentiteBaseKS.h"

#include <QByteArray>
#include <QStringDecoder>
#include <memory>
#include <optional>

#include "core/serialisation/FormateurXml.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"

namespace ks {

namespace {

// The fields in document order: element name and member. One list serves
// writing, reading by elements, reading by name, comparing and copying.
template <class F>
void PourChaqueChampCarte(F&& AFaire) {
  using C = TCarteIdentiteKS;
  // The order is part of the format, since DeserialiserElements opens the sections in this
  // sequence. So are the names: LireXml takes a renamed element for an absent one. A member
  // missing from this list is neither written, read, compared nor copied.
  AFaire("NBMATIERES", &C::NbMatieres);
  AFaire("NBPROFS", &C::NbProfs);
  AFaire("NBCLASSES", &C::NbClasses);
  AFaire("NBTDS", &C::NbTDs);
  AFaire("NBOPTIONS", &C::NbOptions);
  AFaire("NBGROUPES", &C::NbGroupes);
  AFaire("NBSALLES", &C::NbSalles);
  AFaire("NBSITES", &C::NbSites);
  AFaire("AVECGESTIONSITES", &C::AvecGestionSites);
  AFaire("NBELEVES", &C::NbEleves);
  AFaire("AVECGESTIONELEVES", &C::AvecGestionEleves);
  AFaire("NBRESPONSABLES", &C::NbResponsables);
  AFaire("NBCOURS", &C::NbCours);
  AFaire("NBMODULES", &C::NbModules);
  AFaire("NBCURSUS", &C::NbCursus);
  AFaire("AVECGESTIONCURSUS", &C::AvecGestionCursus);
  AFaire("NBDEMANDES", &C::NbDemandes);
  AFaire("NBPROGRAMMES", &C::NbProgrammes);
  AFaire("NBABSENCESELEVES", &C::NbAbsencesEleves);
  AFaire("NBDOCJOINT", &C::NbDocJoint);
  AFaire("NBDEVOIRS", &C::NbDevoirs);
  AFaire("NBNOTES", &C::NbNotes);
  AFaire("NBAPPRECIATIONS", &C::NbAppreciations);
  AFaire("DATECONSTRUCTION", &C::DateConstruction);
  AFaire("DATEECRITURE", &C::DateEcriture);
  AFaire("NOMBASEORIGINAL", &C::NomBaseOriginal);
}

// The member's type chooses the overload. A field of a fifth type needs its own here, in
// LireValeurCarte and in ConvertirTexteCarte, whose reference parameters accept no converted type.
void EcrireValeurCarte(IFormatter* F, uint32_t V) { F->EcrireCardinal(V); }
void EcrireValeurCarte(IFormatter* F, bool V) { F->EcrireBoolean(V); }
void EcrireValeurCarte(IFormatter* F, TDateTime V) { F->EcrireDateTime(V); }
void EcrireValeurCarte(IFormatter* F, const QString& V) { F->EcrireString(V); }
void LireValeurCarte(IFormatter* F, uint32_t& V) { F->LireCardinal(V); }
void LireValeurCarte(IFormatter* F, bool& V) { F->LireBoolean(V); }
void LireValeurCarte(IFormatter* F, TDateTime& V) { F->LireDateTime(V); }
void LireValeurCarte(IFormatter* F, QString& V) { F->LireString(V); }

// The texts of a card read by name; what does not convert gives 0.
void ConvertirTexteCarte(const QString& T, uint32_t& V) {
  bool ok = false;
  // Parsed on 64 bits so that a count too large for the field is detected instead of wrapping:
  // "4294967295" is kept, "4294967296" gives 0.
  const qulonglong n = T.trimmed().toULongLong(&ok);
  V = ok && n <= 0xFFFFFFFFull ? uint32_t(n) : 0;
}
void ConvertirTexteCarte(const QString& T, bool& V) {
  const QString t = T.trimmed();
  if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return void(V = true);
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  V = ok && n != 0;
}
void ConvertirTexteCarte(const QString& T, TDateTime& V) {
  TFormatSettings format;
  // The slash in the pattern stands for DateSeparator, so this format reads "2020-01-02 03:04:05"
  // whatever the regional settings are.
  format.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  format.DateSeparator = u'-';
  format.LongTimeFormat = QStringLiteral("hh:nn:ss");
  format.TimeSeparator = u':';
  // The formatters write a "T" between the date and the time.
  QString t = T.trimmed();
  // Position 10 comes just after a ten-character date such as "2020-01-02"; the size test keeps a
  // shorter text from being indexed past its end.
  if (t.size() > 10 && t[10] == u'T') t[10] = u' ';
  try {
    V = StrToDateTime(t, format);
  } catch (const Exception&) {
    V = 0;
  }
}
void ConvertirTexteCarte(const QString& T, QString& V) { V = T; }

// The text of a document the formatter wrote: after its byte-order mark in
// UTF-8, else in AEncodageDefaut (UTF-8 when unknown).
QString TexteDocumentCarte(const QByteArray& AOctets, const QString& AEncodageDefaut) {
  static const QByteArray bom("\xEF\xBB\xBF");
  if (AOctets.startsWith(bom)) return QString::fromUtf8(AOctets.mid(bom.size()));
  const std::optional<QStringConverter::Encoding> encodage =
      QStringConverter::encodingForName(AEncodageDefaut.toLatin1().constData());
  if (!encodage) return QString::fromUtf8(AOctets);
  QStringDecoder decodeur(*encodage);
  return decodeur.decode(AOctets);
}

template <class T>
uint32_t NombreArticlesCarte(const T* ATable) {
  return ATable ? uint32_t(ATable->NombreArticles()) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCarteIdentiteKS

void TCarteIdentiteKS::SerialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass&) {
  Formateur->DebutSectionEcriture(QStringLiteral("CARTEIDENTITE"));
  Formateur->DebutSectionEcriture(QStringLiteral("VERSION"));
  Formateur->EcrireString(QString::fromLatin1(cVersionCarteIdentite));
  Formateur->FinSectionEcriture();
  PourChaqueChampCarte([&](const char* ANom, auto AChamp) {
    Formateur->DebutSectionEcriture(QString::fromLatin1(ANom));
    EcrireValeurCarte(Formateur, this->*AChamp);
    Formateur->FinSectionEcriture();
  });
  Formateur->FinSectionEcriture();
}

void TCarteIdentiteKS::DeserialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass&) {
  QString version;
  Formateur->DebutSectionLecture(QStringLiteral("CARTEIDENTITE"));
  // The version is read only to move past its element. The fields then go straight into this card,
  // without the intermediate one LireXml uses.
  Formateur->DebutSectionLecture(QStringLiteral("VERSION"));
  Formateur->LireString(version);
  Formateur->FinSectionLecture();
  PourChaqueChampCarte([&](const char* ANom, auto AChamp) {
    Formateur->DebutSectionLecture(QString::fromLatin1(ANom));
    LireValeurCarte(Formateur, this->*AChamp);
    Formateur->FinSectionLecture();
  });
  Formateur->FinSectionLecture();
}

void TCarteIdentiteKS::LireXml(const QString& ATexte) {
  if (ATexte.isEmpty()) return;
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets(ATexte.toUtf8());
  } catch (const EXmlErreur&) {
    return;  // not XML: the card stays as it was
  }
  // The absolute path also settles the root's name, so racine needs no test of its own. An empty
  // VERSION element is enough.
  if (!document->SelectionnerPremier(QStringLiteral("/CARTEIDENTITE/VERSION"))) return;
  const TNoeudXml racine = document->ElementDocument();
  // Read whole into a fresh card, then taken over.
  TCarteIdentiteKS lue;
  // A name not found under the root leaves the initial value of lue, not the old value of this
  // card: with NbProfs at 14 here and no NBPROFS in the text, the card ends with 0.
  PourChaqueChampCarte([&](const char* ANom, auto AChamp) {
    const TNoeudXml element = racine.PremierElementEnfant(QString::fromLatin1(ANom));
    if (element) ConvertirTexteCarte(element.Texte(), lue.*AChamp);
  });
  CopierValeurs(lue);
}

QString TCarteIdentiteKS::EnXml(const QString& AEncodageDefaut) {
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateurXml> formateur = NouveauDetenu<TFormateurXml>(flux, QString(), true);
  TFSElements::Class().SerialiserObjet(static_cast<IFSElements*>(this), formateur.get());
  return TexteDocumentCarte(QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size())),
                            AEncodageDefaut);
}

bool TCarteIdentiteKS::MemesValeurs(const TCarteIdentiteKS& AAutre) const {
  bool egales = true;
  PourChaqueChampCarte([&](const char*, auto AChamp) {
    // Dates are compared through the double in Valeur, with no tolerance: a DateEcriture holding a
    // fraction of a second differs from the same card read back, since the text stops at the
    // second.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(this->*AChamp)>, TDateTime>)
      egales = egales && (this->*AChamp).Valeur == (AAutre.*AChamp).Valeur;
    else
      egales = egales && this->*AChamp == AAutre.*AChamp;
  });
  return egales;
}

void TCarteIdentiteKS::CopierValeurs(const TCarteIdentiteKS& AAutre) {
  PourChaqueChampCarte([&](const char*, auto AChamp) { this->*AChamp = AAutre.*AChamp; });
}

// ---------------------------------------------------------------------------
// TCarteIdentiteBaseKS

void TCarteIdentiteBaseKS::Remplir(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture) {
  // Needed when a card is filled again: with a null ABase, or absent resources, lessons or
  // parameters, nothing below touches the members concerned, which would keep the previous base's
  // values.
  CopierValeurs(TCarteIdentiteKS());
  if (ABase) {
    NbMatieres = NombreArticlesCarte(ABase->XiMatiere());
    NbSites = NombreArticlesCarte(ABase->XiSite());
    NbEleves = NombreArticlesCarte(ABase->XiEleve());
    NbResponsables = NombreArticlesCarte(ABase->XiResponsable());
    NbModules = NombreArticlesCarte(ABase->XiModule());
    NbCursus = NombreArticlesCarte(ABase->XiCursus());
    NbDemandes = NombreArticlesCarte(ABase->XiDemandeReservation());
    NbProgrammes = NombreArticlesCarte(ABase->XiProgramme());
    NbAbsencesEleves = NombreArticlesCarte(ABase->XiAbsenceEleve());
    NbDocJoint = NombreArticlesCarte(ABase->XiDocumentJoint());
    NbDevoirs = NombreArticlesCarte(ABase->XiDevoir());
    NbNotes = NombreArticlesCarte(ABase->XiNoteDEleve());
    NbAppreciations = NombreArticlesCarte(ABase->XiAppreciation());
    // The kinds of resource share one table, so each count asks for its own kind; NombreArticles
    // would give their total.
    if (TXiRessource* ressources = ABase->XiRessource()) {
      using G = TypeGenreRessource;
      NbProfs = uint32_t(ressources->NombreParGenre(G::Professeur));
      NbGroupes = uint32_t(ressources->NombreParGenre(G::Groupe));
      NbClasses = uint32_t(ressources->NombreParGenre(G::Classe));
      NbTDs = uint32_t(ressources->NombreParGenre(G::TD));
      NbOptions = uint32_t(ressources->NombreParGenre(G::Option));
      NbSalles = uint32_t(ressources->NombreParGenre(G::Salle));
    }
    // Only these two kinds are added up, and a lesson of another kind is left out: 10 CoursSimple
    // and 3 CoursFils give 13.
    if (TXiCours* cours = ABase->XiCours())
      NbCours = uint32_t(cours->NombreParParente(TypeParenteCours::CoursSimple) +
                         cours->NombreParParente(TypeParenteCours::CoursFils));
    // dynamic_cast gives null for a null pointer as for parameters of another type, and the switch
    // then stays false.
    if (auto* sites = dynamic_cast<IParametresSite*>(ABase->Parametres(TypeParametresKS::pkSite)))
      AvecGestionSites = sites->GetGenreActivation() != TypeGenreActivation::Aucune;
    if (IParametresConfiguration* configuration = ABase->ParametresConfiguration()) {
      AvecGestionEleves = configuration->GetGestionParEleves();
      AvecGestionCursus = configuration->GetModulesEtCursusActives();
    }
  }
  DateConstruction = 0;
  // With ASansDateEcriture neither the clock nor the file name enters the card, so its values
  // depend on ABase alone and two fills of an unchanged base compare equal with MemesValeurs.
  DateEcriture = ASansDateEcriture ? TDateTime(0) : Now();
  NomBaseOriginal = ASansDateEcriture ? QString() : ANomBase;
}

// Differs from CarteIdentiteXML by letter case and by argument order: here ASansDateEcriture comes
// before ANomBase. The object keeps the values just written, which its members still give
// afterwards.
void TCarteIdentiteBaseKS::CarteIdentiteXml(TBaseXiKS* ABase, const QString& AEncodageDefaut, QString& ATexte,
                                            bool ASansDateEcriture, const QString& ANomBase) {
  Remplir(ABase, ANomBase, ASansDateEcriture);
  ATexte = EnXml(AEncodageDefaut);
}

QString TCarteIdentiteBaseKS::CarteIdentiteXML(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture) {
  QString texte;
  CarteIdentiteXml(ABase, QStringLiteral("UTF-8"), texte, ASansDateEcriture, ANomBase);
  return texte;
}

KS_CLASSE_DEFINIE(TCarteIdentiteKS)
KS_CLASSE_DEFINIE(TCarteIdentiteBaseKS)

}  // namespace ks
