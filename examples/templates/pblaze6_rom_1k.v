// Instruction memory template for the PicoBlaze 6 (KCPSM6) on Xilinx 7 series devices:
// 1024 instructions of 18 bits in one RAMB18E1.
// Nublo fills this template when it writes the Verilog output: every line up to and
// including the line with the begin marker is left out, every later line is copied
// with the tags in braces replaced (the entity name, project data and the
// initialisation strings of the block RAM).
// {BEGIN TEMPLATE}
// Program memory {ENTITYNAME}
// Project: {PROJECTTITLE}
// Version: {PROJECTVERSION}
// Project file: {PROJECTFILENAME}
// Written: {TIMESTAMP}
`timescale 1ps/1ps

module {ENTITYNAME} (
  input  [11:0] address,
  output [17:0] instruction,
  input         enable,
  input         clk);
  wire [13:0] address_a = {address[9:0], 4'b1111};
  wire [15:0] data_out_a;
  wire [1:0]  data_out_p;
  assign instruction = {data_out_p, data_out_a};

  RAMB18E1 #(
    .READ_WIDTH_A(18), .WRITE_WIDTH_A(18), .READ_WIDTH_B(0), .WRITE_WIDTH_B(0),
    .DOA_REG(0), .DOB_REG(0), .RAM_MODE("TDP"), .WRITE_MODE_A("WRITE_FIRST"),
    .WRITE_MODE_B("WRITE_FIRST"), .SIM_DEVICE("7SERIES"),
    .INIT_00(256'h{INIT_00}),
    .INIT_01(256'h{INIT_01}),
    .INIT_02(256'h{INIT_02}),
    .INIT_03(256'h{INIT_03}),
    .INIT_04(256'h{INIT_04}),
    .INIT_05(256'h{INIT_05}),
    .INIT_06(256'h{INIT_06}),
    .INIT_07(256'h{INIT_07}),
    .INIT_08(256'h{INIT_08}),
    .INIT_09(256'h{INIT_09}),
    .INIT_0A(256'h{INIT_0A}),
    .INIT_0B(256'h{INIT_0B}),
    .INIT_0C(256'h{INIT_0C}),
    .INIT_0D(256'h{INIT_0D}),
    .INIT_0E(256'h{INIT_0E}),
    .INIT_0F(256'h{INIT_0F}),
    .INIT_10(256'h{INIT_10}),
    .INIT_11(256'h{INIT_11}),
    .INIT_12(256'h{INIT_12}),
    .INIT_13(256'h{INIT_13}),
    .INIT_14(256'h{INIT_14}),
    .INIT_15(256'h{INIT_15}),
    .INIT_16(256'h{INIT_16}),
    .INIT_17(256'h{INIT_17}),
    .INIT_18(256'h{INIT_18}),
    .INIT_19(256'h{INIT_19}),
    .INIT_1A(256'h{INIT_1A}),
    .INIT_1B(256'h{INIT_1B}),
    .INIT_1C(256'h{INIT_1C}),
    .INIT_1D(256'h{INIT_1D}),
    .INIT_1E(256'h{INIT_1E}),
    .INIT_1F(256'h{INIT_1F}),
    .INIT_20(256'h{INIT_20}),
    .INIT_21(256'h{INIT_21}),
    .INIT_22(256'h{INIT_22}),
    .INIT_23(256'h{INIT_23}),
    .INIT_24(256'h{INIT_24}),
    .INIT_25(256'h{INIT_25}),
    .INIT_26(256'h{INIT_26}),
    .INIT_27(256'h{INIT_27}),
    .INIT_28(256'h{INIT_28}),
    .INIT_29(256'h{INIT_29}),
    .INIT_2A(256'h{INIT_2A}),
    .INIT_2B(256'h{INIT_2B}),
    .INIT_2C(256'h{INIT_2C}),
    .INIT_2D(256'h{INIT_2D}),
    .INIT_2E(256'h{INIT_2E}),
    .INIT_2F(256'h{INIT_2F}),
    .INIT_30(256'h{INIT_30}),
    .INIT_31(256'h{INIT_31}),
    .INIT_32(256'h{INIT_32}),
    .INIT_33(256'h{INIT_33}),
    .INIT_34(256'h{INIT_34}),
    .INIT_35(256'h{INIT_35}),
    .INIT_36(256'h{INIT_36}),
    .INIT_37(256'h{INIT_37}),
    .INIT_38(256'h{INIT_38}),
    .INIT_39(256'h{INIT_39}),
    .INIT_3A(256'h{INIT_3A}),
    .INIT_3B(256'h{INIT_3B}),
    .INIT_3C(256'h{INIT_3C}),
    .INIT_3D(256'h{INIT_3D}),
    .INIT_3E(256'h{INIT_3E}),
    .INIT_3F(256'h{INIT_3F}),
    .INITP_00(256'h{INITP_00}),
    .INITP_01(256'h{INITP_01}),
    .INITP_02(256'h{INITP_02}),
    .INITP_03(256'h{INITP_03}),
    .INITP_04(256'h{INITP_04}),
    .INITP_05(256'h{INITP_05}),
    .INITP_06(256'h{INITP_06}),
    .INITP_07(256'h{INITP_07})
  ) rom (
    .ADDRARDADDR(address_a), .ENARDEN(enable), .CLKARDCLK(clk),
    .DOADO(data_out_a), .DOPADOP(data_out_p),
    .DIADI(16'h0000), .DIPADIP(2'b00), .WEA(2'b00),
    .REGCEAREGCE(1'b0), .RSTRAMARSTRAM(1'b0), .RSTREGARSTREG(1'b0),
    .ADDRBWRADDR(14'h0000), .ENBWREN(1'b0), .CLKBWRCLK(1'b0),
    .DOBDO(), .DOPBDOP(), .DIBDI(16'h0000), .DIPBDIP(2'b00), .WEBWE(4'h0),
    .REGCEB(1'b0), .RSTRAMB(1'b0), .RSTREGB(1'b0));

endmodule
