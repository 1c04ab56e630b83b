#include "core/text/EntitesHtml.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

// Samples from each set of HTML 4.01: its first and last entities, and
// those a hand-written table gets wrong most often.
TEST(EntitesHtml, LesTroisJeuxDansLesDeuxSens) {
  const TEntitesHtml html;
  const struct {
    uint32_t Code;
    const char* Entite;
  } cas[] = {
      {34, "&quot;"},     {38, "&amp;"},     {60, "&lt;"},       {62, "&gt;"},       {160, "&nbsp;"},
      {173, "&shy;"},     {215, "&times;"},  {247, "&divide;"},  {255, "&yuml;"},    {338, "&OElig;"},
      {376, "&Yuml;"},    {402, "&fnof;"},   {710, "&circ;"},    {732, "&tilde;"},   {913, "&Alpha;"},
      {962, "&sigmaf;"},  {969, "&omega;"},  {977, "&thetasym;"}, {978, "&upsih;"},  {982, "&piv;"},
      {8194, "&ensp;"},   {8204, "&zwnj;"},  {8207, "&rlm;"},    {8226, "&bull;"},   {8364, "&euro;"},
      {8465, "&image;"},  {8501, "&alefsym;"}, {8629, "&crarr;"}, {8901, "&sdot;"},  {9001, "&lang;"},
      {9002, "&rang;"},   {9674, "&loz;"},   {9830, "&diams;"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Entite);
    EXPECT_EQ(html.EntiteDuCaractere(c.Code), QString::fromLatin1(c.Entite));
    EXPECT_EQ(html.RemplacerNomsEntitesParCodes(QString::fromLatin1(c.Entite)), QStringLiteral("&#%1;").arg(c.Code));
  }
  // XML's apostrophe is not HTML 4.01's; a code without a name stays numeric.
  EXPECT_THROW(html.RemplacerNomsEntitesParCodes(QStringLiteral("&apos;")), EConvertError);
  EXPECT_EQ(html.EntiteDuCaractere(39), QStringLiteral("&#39;"));
  EXPECT_EQ(html.EntiteDuCaractere(9831), QStringLiteral("&#9831;"));
  EXPECT_EQ(html.RemplacerCodesEntitesParNoms(QStringLiteral("a&#233;b&#8364;")), QStringLiteral("a&eacute;b&euro;"));
}

// The complete set: every code that has a name reads back from that name,
// and there are as many as HTML 4.01 defines (a name lost or given twice
// would change it).
TEST(EntitesHtml, LeJeuCompletSeRelit) {
  const TEntitesHtml html;
  int nommes = 0;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const QString entite = html.EntiteDuCaractere(code);
    if (entite.startsWith(QStringLiteral("&#"))) continue;
    ++nommes;
    ASSERT_EQ(html.RemplacerNomsEntitesParCodes(entite), QStringLiteral("&#%1;").arg(code)) << entite.toStdString();
  }
  EXPECT_EQ(nommes, TEntitesHtml::cNombreEntites);
}

TEST(EntitesHtml, LaTablePartageeEstUneEtRefaiteApresLaFinalisation) {
  TEntitesHtml* partagee = TEntitesHtmlParDefaut::GetEntites();
  ASSERT_NE(partagee, nullptr);
  EXPECT_EQ(TEntitesHtmlParDefaut::GetEntites(), partagee);
  EXPECT_EQ(partagee->EntiteDuCaractere(233), QStringLiteral("&eacute;"));
  TEntitesHtmlParDefaut::Finaliser();
  EXPECT_EQ(TEntitesHtmlParDefaut::GetEntites()->EntiteDuCaractere(233), QStringLiteral("&eacute;"));
}

}  // namespace
}  // namespace ks
